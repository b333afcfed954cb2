// Shared block AUTOSV: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct AutosvBlock {
  std::int32_t interval;
  std::int32_t last_stamp;
  std::int32_t mode;
  std::int32_t stamp;
};

extern AutosvBlock AUTOSV;
