// Plot pen sizes. Reals are single precision.
#pragma once

#include <cstdint>

struct PltmodBlock {
  float pen_sizes[10];  // pens 1-8, then fill pens 1 and 2
  float upper_pen_sizes[8];  // pens 9-16
  float pcl_line_widths[50];  // PCL5 line widths in millimetres, entry k is index k - 1
};

extern PltmodBlock PLTMOD;
