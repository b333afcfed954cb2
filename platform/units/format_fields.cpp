// Formatted numeric fields: reading integer and real fields, and editing
// numbers into fixed-width fields.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/units/number_text.h"
#include "platform/units/units.h"

namespace units {
namespace {

// Blanks in a numeric input field are ignored.
std::string without_blanks(std::string_view field) {
  std::string out;
  for (char c : field)
    if (c != ' ' && c != '\t') out += c;
  return out;
}

template <class T>
int read_real(std::string_view field, int implied_decimals, T& value) {
  const std::string text = without_blanks(field);
  T v = 0;
  if (!text.empty() && !detail::parse_real(text, implied_decimals, v)) return ERR_BAD_RECORD;
  value = v;
  return 0;
}

// Right-justifies text in width columns; asterisks when it does not fit.
std::string fit(const std::string& text, int width) {
  if (width <= 0) return text;
  const auto w = static_cast<std::size_t>(width);
  if (text.size() > w) return std::string(w, '*');
  return std::string(w - text.size(), ' ') + text;
}

std::string non_finite(double value, int width) {
  if (std::isnan(value)) return fit("NaN", width);
  const std::string sign = value < 0 ? "-" : "";
  const bool room = width <= 0 || static_cast<std::size_t>(width) >= sign.size() + 8;
  return fit(sign + (room ? "Infinity" : "Inf"), width);
}

template <class... Args>
std::string print(const char* format, Args... args) {
  const int n = std::snprintf(nullptr, 0, format, args...);
  if (n <= 0) return std::string();
  std::string s(static_cast<std::size_t>(n), '\0');
  std::snprintf(s.data(), s.size() + 1, format, args...);
  return s;
}

// The zero before the point is dropped when the field is too narrow for it.
std::string drop_optional_zero(std::string s, int width, std::size_t sign_length) {
  if (width > 0 && s.size() > static_cast<std::size_t>(width) && s.compare(sign_length, 2, "0.") == 0)
    s.erase(sign_length, 1);
  return s;
}

}  // namespace

int read_integer_field(std::string_view field, std::int32_t& value) {
  const std::string text = without_blanks(field);
  std::int32_t v = 0;
  if (!text.empty() && !detail::parse_integer(text, v)) return ERR_BAD_RECORD;
  value = v;
  return 0;
}

int read_real_field(std::string_view field, int implied_decimals, double& value) {
  return read_real(field, implied_decimals, value);
}

int read_real_field(std::string_view field, int implied_decimals, float& value) {
  return read_real(field, implied_decimals, value);
}

std::string format_integer(long long value, int width) { return fit(std::to_string(value), width); }

std::string format_fixed(double value, int width, int decimals) {
  if (!std::isfinite(value)) return non_finite(value, width);
  const std::string s = print("%#.*f", decimals < 0 ? 0 : decimals, value);
  return fit(drop_optional_zero(s, width, std::signbit(value) ? 1 : 0), width);
}

std::string format_exponent(double value, int width, int decimals) {
  if (!std::isfinite(value)) return non_finite(value, width);
  const int d = decimals < 1 ? 1 : decimals;
  std::string digits(static_cast<std::size_t>(d), '0');
  int exponent = 0;
  if (value != 0) {
    // d.ddd...e+xx with d significant digits, then shifted to 0.ddd...
    const std::string e = print("%.*e", d - 1, std::fabs(value));
    const std::size_t mark = e.find('e');
    digits = e.substr(0, 1) + (mark > 2 ? e.substr(2, mark - 2) : std::string());
    exponent = std::atoi(e.c_str() + mark + 1) + 1;
  }
  const int magnitude = std::abs(exponent);  // at most 309 for a double
  const char* exponent_format = magnitude <= 99 ? "E%c%02d" : "%c%03d";
  const std::string sign = std::signbit(value) ? "-" : "";
  const std::string s = sign + "0." + digits + print(exponent_format, exponent < 0 ? '-' : '+', magnitude);
  return fit(drop_optional_zero(s, width, sign.size()), width);
}

}  // namespace units
