// Shared block MBOXES: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct MboxesBlock {
  std::int32_t current_set;
  std::int32_t set_count;
};

extern MboxesBlock MBOXES;
