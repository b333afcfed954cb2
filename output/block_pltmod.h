// Shared block PLTMOD: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct PltmodBlock {
  std::int32_t pcl_line_widths;
  std::int32_t pen_sizes;
  std::int32_t upper_pen_sizes;
};

extern PltmodBlock PLTMOD;
