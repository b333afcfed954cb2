// Selection command work words.
#pragma once

#include <cstdint>

struct SelwrkBlock {
  std::int32_t pick_result;  // 1 back, 2 continue, 3 menu, 4 chain direction given
  std::int32_t mode_value;
  std::int32_t corner1[2];  // window corner in screen pixels
  std::int32_t corner2[2];
};

extern SelwrkBlock SELWRK;
