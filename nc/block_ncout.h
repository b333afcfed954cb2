// Shared block NCOUT: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct NcoutBlock {
  std::int32_t another_path;
  std::int32_t arc_option;
  std::int32_t phase;
  std::int32_t scale;
  std::int32_t stop_wanted;
  std::int32_t translation;
};

extern NcoutBlock NCOUT;
