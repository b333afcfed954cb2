// Palette words kept with the drawing: they live in the saved-state image.
#pragma once

#include <cstdint>

struct PalmodBlock {
  // Other names of words above (shared storage; SYSMOD.palette_low and
  // SYSMOD.palette_high, bound in shell/shared_blocks.cpp).
  static std::int32_t (&colours_low)[8];
  static std::int32_t (&colours_high)[8];
};

extern PalmodBlock PALMOD;
