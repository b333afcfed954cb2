// Shared block GBRFMT: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct GbrfmtBlock {
  std::int32_t decimal_digits;
  std::int32_t integer_digits;
  std::int32_t saved_decimal_digits;
  std::int32_t saved_integer_digits;
  std::int32_t scale;
  std::int32_t zero_mode;
};

extern GbrfmtBlock GBRFMT;
