// Text modes: kinds of the table fonts (table font k is index k - 1).
#pragma once

#include <cstdint>

struct TxtmodBlock {
  std::int32_t
      truetype_loaded;  // 1 when TrueType faces were appended to the font list (font numbers above 10 are faces)
  std::int32_t font_kind[2500];  // 0 stroke file, 1 Korean stroke file, 11 "bitmap" system font, 12 "scale" system
                                 // font, 100/101 filled twins
};

extern TxtmodBlock TXTMOD;
