// Shared block GEOSCR: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct GeoscrBlock {
  std::int32_t offset_divisor;
};

extern GeoscrBlock GEOSCR;
