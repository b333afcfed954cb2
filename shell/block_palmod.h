// Shared block PALMOD: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct PalmodBlock {
  std::int32_t colours_high;
  std::int32_t colours_low;
};

extern PalmodBlock PALMOD;
