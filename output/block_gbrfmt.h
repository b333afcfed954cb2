// Gerber coordinate format.
#pragma once

#include <cstdint>

struct GbrfmtBlock {
  std::int32_t integer_digits;
  std::int32_t decimal_digits;
  std::int32_t saved_integer_digits;
  std::int32_t saved_decimal_digits;
  std::int32_t zero_mode;  // 0 none, 1 leading zeros removed, 2 trailing zeros removed
  std::int32_t scale;  // 10 to the power of decimal_digits
};

extern GbrfmtBlock GBRFMT;
