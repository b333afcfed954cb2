// Shared block FONTNM: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct FontnmBlock {
  std::int32_t device_font_name;
  std::int32_t face_name;
  std::int32_t face_string;
  std::int32_t font_keyword;
  std::int32_t font_name;
  std::int32_t table_font_count;
};

extern FontnmBlock FONTNM;
