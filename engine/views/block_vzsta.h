// Automatic view fit request.
#pragma once

#include <cstdint>

struct VzstaBlock {
  std::int32_t state;
  std::int32_t mode;  // 11 with state 1 asks for a complete automatic fit
};

extern VzstaBlock VZSTA;
