// Font table: one record per table font k (index k - 1), at most 2500.
#pragma once

#include <cstdint>

struct FontnmBlock {
  std::int32_t table_font_count;  // number of table fonts; font number 10 + k is table font k
  char font_name[2500][32];  // blank padded
  char font_keyword[2500][8];  // blank, "bitmap", "scale", "han1" or "FILLED"
  char device_font_name[2500][32];  // device font of a "bitmap" font
  char face_string[2500][36];  // system face name, zero terminated

  // Other names of words above; new code uses the storage name.
  static char (&face_name)[2500][32];  // = FONTNM.device_font_name
};

extern FontnmBlock FONTNM;

inline char (&FontnmBlock::face_name)[2500][32] = FONTNM.device_font_name;
