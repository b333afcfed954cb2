// Shared work words of the view commands.
#pragma once

#include <cstdint>

struct ShrwrkBlock {
  std::int32_t view_slots[4];
  std::int32_t slot_count;
  std::int32_t maxmin_step;
  std::int32_t maxmin_mode;
  std::int32_t substep;
};

extern ShrwrkBlock SHRWRK;
