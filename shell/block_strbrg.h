// String-bearing dialog words.
#pragma once

#include <cstdint>

struct StrbrgBlock {
  char recent[3][40];  // bearing texts offered as Bearing 1-3
  std::int32_t reverse;  // 1 reverses the chosen bearing
  char new_bearing[20];  // keyed bearing, at most 19 characters
};

extern StrbrgBlock STRBRG;
