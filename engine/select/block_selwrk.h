// Selection command work words.
#pragma once

#include <cstdint>

struct SelwrkBlock {
  std::int32_t pick_result;  // 1 back, 2 continue, 3 menu, 4 chain direction given
  std::int32_t mode_value;  // colour chosen for "All Of A Color", or the region mode
  std::int32_t corner1[2];  // first window corner in screen pixels
  std::int32_t corner2[2];  // second window corner in screen pixels
};

extern SelwrkBlock SELWRK;
