// Shared block SHRWRK: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct ShrwrkBlock {
  std::int32_t maxmin_mode;
  std::int32_t maxmin_step;
  std::int32_t slot_count;
  std::int32_t substep;
  std::int32_t view_slots;
};

extern ShrwrkBlock SHRWRK;
