// Shared work words of the view commands.
#pragma once

#include <cstdint>

struct ShrwrkBlock {
  std::int32_t view_slots[4];  // view numbers of the layout slots (0 an empty slot)
  std::int32_t slot_count;  // layout slots in use
  std::int32_t maxmin_step;  // step of the automatic max-min (vz05)
  std::int32_t maxmin_mode;  // 11 fits the drawing's extents, other values ask for a keyed window
  std::int32_t substep;  // sub-step of the calling view command (1 returns to CMDSTA.view_return_link)
};

extern ShrwrkBlock SHRWRK;
