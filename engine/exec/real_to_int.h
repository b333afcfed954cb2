// Conversions of reals to 32-bit integers with a defined answer for every
// input: NaN and values outside the 32-bit range give -2147483648, the
// host's own answer for a conversion it cannot make.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

inline constexpr std::int32_t INT32_INVALID = std::numeric_limits<std::int32_t>::min();

// Truncates toward zero.
inline std::int32_t truncate_to_int32(double value) {
  if (!(value > -2147483649.0 && value < 2147483648.0)) return INT32_INVALID;
  return static_cast<std::int32_t>(value);
}

// Rounds to the nearest integer, halves away from zero.
inline std::int32_t round_to_int32(double value) {
  if (std::isnan(value)) return INT32_INVALID;
  return truncate_to_int32(std::round(value));
}
