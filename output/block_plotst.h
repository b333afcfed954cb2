// Shared block PLOTST: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct PlotstBlock {
  std::int32_t aperture_width;
  std::int32_t fill_pen_width;
  std::int32_t gerber_aperture_size;
  std::int32_t weight_pen_widths;
};

extern PlotstBlock PLOTST;
