// Menu-box sets of the menu panel.
#pragma once

#include <cstdint>

struct MboxesBlock {
  std::int32_t set_count;  // usable sets (3 at start)
  std::int32_t current_set;  // set on the panel (1 at start)
};

extern MboxesBlock MBOXES;
