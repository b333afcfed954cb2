// Shared block STRBRG: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct StrbrgBlock {
  std::int32_t new_bearing;
  std::int32_t recent;
  std::int32_t reverse;
};

extern StrbrgBlock STRBRG;
