// CGM writer state.
#pragma once

#include <cstdint>

struct CgmoutBlock {
  char buffer[256];
  std::int32_t pos;
  std::int32_t line_open;
  std::int32_t pending;
  std::int32_t in_polygon;
  std::int32_t first_point;
  std::int32_t last_x;
  std::int32_t last_y;
};

extern CgmoutBlock CGMOUT;
