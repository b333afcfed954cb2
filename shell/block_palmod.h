// Palette words kept with the drawing. PALMOD has no words of its own: its
// names are other names of SYSMOD's palette words in the saved-state image.
#pragma once

#include <cstdint>

struct PalmodBlock {
  // Other names of words above; new code uses the storage name.
  static std::int32_t (&colours_low)[8];  // = SYSMOD.palette_low
  static std::int32_t (&colours_high)[8];  // = SYSMOD.palette_high
};

extern PalmodBlock PALMOD;
