// Shared block TXTMOD: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct TxtmodBlock {
  std::int32_t font_kind;
  std::int32_t truetype_loaded;
};

extern TxtmodBlock TXTMOD;
