// Shared block VZSTA: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct VzstaBlock {
  std::int32_t mode;
  std::int32_t state;
};

extern VzstaBlock VZSTA;
