// Shared block SELWRK: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct SelwrkBlock {
  std::int32_t corner1;
  std::int32_t corner2;
  std::int32_t mode_value;
  std::int32_t pick_result;
};

extern SelwrkBlock SELWRK;
