// Shared block FNTMOD: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct FntmodBlock {
  std::int32_t arc_factor;
  std::int32_t spline_factor;
};

extern FntmodBlock FNTMOD;
