// Palette words kept with the drawing: they live in the saved-state image.
#pragma once

#include <cstdint>
#include "engine/modals/block_sysmod.h"

struct PalmodBlock {

  // Other names of words above (shared storage).
  static std::int32_t (&colours_low)[8];
  static std::int32_t (&colours_high)[8];
};

extern PalmodBlock PALMOD;

inline std::int32_t (&PalmodBlock::colours_low)[8] = SYSMOD.palette_low;
inline std::int32_t (&PalmodBlock::colours_high)[8] = SYSMOD.palette_high;
