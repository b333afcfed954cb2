// Pen widths of stroked output. Reals are single precision.
#pragma once

#include <cstdint>

struct PlotstBlock {
  float fill_pen_width;
  float aperture_width;
  float gerber_aperture_size;
  float weight_pen_widths[130];  // entry (weight - 8) / 2 + 2 for decimal weights
};

extern PlotstBlock PLOTST;
