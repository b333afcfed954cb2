// Stroke resolution of font outlines.
#pragma once

#include <cstdint>

struct FntmodBlock {
  std::int32_t arc_factor;  // 1-360
  std::int32_t spline_factor;  // 1-10
};

extern FntmodBlock FNTMOD;
