// CGM writer state.
#pragma once

#include <cstdint>

struct CgmoutBlock {
  char buffer[256];  // element buffer of the writer (positions 1-256)
  std::int32_t pos;  // binary encoding: next free buffer position; 1-2 hold the header or partition length
  std::int32_t line_open;  // 1 while a polyline element is open
  std::int32_t pending;  // 1 after a move, until the next call
  std::int32_t in_polygon;  // 1 between polygon-set start and end
  std::int32_t first_point;  // character encoding: 1 until a polygon set's first point is written
  std::int32_t last_x;  // x of the last point written, VDC
  std::int32_t last_y;  // y of the last point written, VDC
};

extern CgmoutBlock CGMOUT;
