// Pen widths of stroked output. Reals are single precision.
#pragma once

#include <cstdint>

struct PlotstBlock {
  float fill_pen_width;  // pen width whose multiple spaces the strokes of stroked fills (other than Gerber)
  float aperture_width;  // Gerber aperture width that spaces the strokes of stroked fills
  float gerber_aperture_size;  // Gerber aperture size selected last, put back after a fill
  float weight_pen_widths[130];  // entry (weight - 8) / 2 + 2 for decimal weights
};

extern PlotstBlock PLOTST;
