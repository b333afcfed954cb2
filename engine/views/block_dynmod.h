// Shared block DYNMOD: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct DynmodBlock {
  std::int32_t pan_zoom_fraction;
  std::int32_t repeat_factor;
};

extern DynmodBlock DYNMOD;
