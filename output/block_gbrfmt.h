// Gerber coordinate format.
#pragma once

#include <cstdint>

struct GbrfmtBlock {
  std::int32_t integer_digits;  // digits before the point of a Gerber coordinate (0-10)
  std::int32_t decimal_digits;  // digits after the point (0-10); the field width is integer + decimal digits
  std::int32_t saved_integer_digits;  // last accepted integer digits (taken as 1 while both saved counts are 0)
  std::int32_t saved_decimal_digits;  // last accepted decimal digits (taken as 4 while both saved counts are 0)
  std::int32_t zero_mode;  // 0 none, 1 leading zeros removed, 2 trailing zeros removed
  std::int32_t scale;  // 10 to the power of decimal_digits
};

extern GbrfmtBlock GBRFMT;
