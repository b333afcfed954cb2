// Numbers as the record run time reads them from text.
#pragma once

#include <cstdint>
#include <string_view>

namespace units::detail {

// A real: [sign] digits [. digits] [exponent], the exponent a letter E, D
// or Q (either case) with an optional sign, or a sign alone, then digits.
// Without a point the last `implied_decimals` digits are decimals. No
// blanks. False for anything else and for a value out of range (a value
// too small for the type becomes zero).
[[nodiscard]] bool parse_real(std::string_view text, int implied_decimals, double& value);
[[nodiscard]] bool parse_real(std::string_view text, int implied_decimals, float& value);

// An integer: [sign] digits, within the 32-bit range.
[[nodiscard]] bool parse_integer(std::string_view text, std::int32_t& value);

}  // namespace units::detail
