// Shared block CGMOUT: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct CgmoutBlock {
  std::int32_t buffer;
  std::int32_t first_point;
  std::int32_t in_polygon;
  std::int32_t last_x;
  std::int32_t last_y;
  std::int32_t line_open;
  std::int32_t pending;
  std::int32_t pos;
};

extern CgmoutBlock CGMOUT;
