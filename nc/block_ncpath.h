// NC path header: the integer and real words of the tool path being built,
// which become the path entity's integer and real data.
#pragma once

#include <cstdint>

struct NcpathBlock {
  // Word k (from 1) is ints[k - 1]: 1 the tool (drill path: the cycle count n),
  // 2 NCSTATE.nc_view, 3 coolant, 4 spindle direction, 5 spindle speed,
  // 6 NCSTATE.multax, 7 zero, 8 tool-axis code, 9 point kind of the blocks,
  // 10 the block count b, 11 .. 10 + b the block ids, then a drill path's cycle tools.
  std::int32_t ints[511];  // integer words of the path
  // Word k (from 1) is reals[k - 1]: 1-3 the tool axis, 4 the rapid feed
  // (drill path 0), 5 the current feed, then the post-processor parameters.
  float reals[1023];  // real words of the path
};

extern NcpathBlock NCPATH;
