// Automatic view fit request.
#pragma once

#include <cstdint>

struct VzstaBlock {
  std::int32_t state;  // 1 with mode 11 asks vz05 for a complete automatic fit
  std::int32_t mode;  // 11 with state 1 asks for a complete automatic fit
};

extern VzstaBlock VZSTA;
