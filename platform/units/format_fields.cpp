// Formatted numeric fields: reading integer and real fields, and editing
// numbers into fixed-width fields.
//
// Sections: reading; the fixed-point digits; editing.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
  // A field with no blank is read where it lies.
  std::string spaced;
  std::string_view text = field;
  if (std::any_of(field.begin(), field.end(), [](char c) { return c == ' ' || c == '\t'; }))
    text = spaced = without_blanks(field);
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

// ---- The fixed-point digits ----

constexpr int FAST_DECIMALS = 9;
constexpr std::uint64_t POWERS_OF_TEN[FAST_DECIMALS + 1] = {1,      10,      100,      1000,      10000,
                                                            100000, 1000000, 10000000, 100000000, 1000000000};

// The decimal digits of n at `at`; their count.
std::size_t put_digits(std::uint64_t n, char* at) {
  char reversed[20];
  std::size_t k = 0;
  do {
    reversed[k++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  for (std::size_t j = 0; j < k; ++j) at[j] = reversed[k - 1 - j];
  return k;
}

// `value` as "%#.*f" edits it in the C locale: the exact binary value
// rounded to `decimals` places, an exact half to the even last digit, a
// sign for every negative value (-0.0 and values that round to 0 too) and
// always a point. Into `out` (FIXED_ROOM characters); its length, or 0
// when the value is 2^64 or more or the decimals are more than nine, which
// this road leaves to std::to_chars.
constexpr std::size_t FIXED_ROOM = 32;
std::size_t fast_fixed_text(double value, int decimals, char* out) {
  if (decimals < 0 || decimals > FAST_DECIMALS) return 0;
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  // value = +-m * 2^e exactly
  const std::uint64_t m = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  const int e = biased == 0 ? -1074 : biased - 1075;
  std::uint64_t whole = 0;  // the part before the point
  std::uint64_t part = 0;  // the decimals as a whole number below 10^decimals
  const std::uint64_t scale = POWERS_OF_TEN[decimals];
  if (e >= 0) {
    if (m != 0 && 64 - std::countl_zero(m) + e > 64) return 0;
    whole = m << e;
  } else {
    const int s = -e;
    whole = s >= 64 ? 0 : m >> s;
    const std::uint64_t below = s >= 64 ? m : m & ((std::uint64_t{1} << s) - 1);
    // below / 2^s of a unit, times 10^decimals: below 2^83, so exact in
    // 128 bits, and for s above 84 less than half of the last place.
    const unsigned __int128 scaled = static_cast<unsigned __int128>(below) * scale;
    if (s <= 84) {
      part = static_cast<std::uint64_t>(scaled >> s);
      const unsigned __int128 rest = scaled & ((static_cast<unsigned __int128>(1) << s) - 1);
      const unsigned __int128 half = static_cast<unsigned __int128>(1) << (s - 1);
      const bool odd = ((decimals == 0 ? whole : part) & 1) != 0;
      if (rest > half || (rest == half && odd)) {
        if (++part == scale) {
          part = 0;
          ++whole;
        }
      }
    }
  }
  std::size_t n = 0;
  if (std::signbit(value)) out[n++] = '-';
  n += put_digits(whole, out + n);
  out[n++] = '.';
  const auto places = static_cast<std::size_t>(decimals);
  if (part == 0) {
    // A whole number (most coordinates of many drawings): zeros alone.
    std::memset(out + n, '0', places);
    return n + places;
  }
  // Two decimals at a time from the last.
  static constexpr char PAIRS[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  std::size_t k = places;
  for (; k >= 2; k -= 2, part /= 100) std::memcpy(out + n + k - 2, PAIRS + 2 * (part % 100), 2);
  if (k == 1) out[n] = static_cast<char>('0' + part % 10);
  return n + places;
}

// The same text for any finite value, in a string.
std::string fixed_text(double value, int decimals) {
  char fast[FIXED_ROOM];
  if (const std::size_t n = fast_fixed_text(value, decimals, fast)) return std::string(fast, n);
  // Up to 309 digits before the point, the sign, the point and the decimals.
  std::string s(312 + static_cast<std::size_t>(decimals), '\0');
  const std::to_chars_result r =
      std::to_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed, decimals);
  s.resize(static_cast<std::size_t>(r.ptr - s.data()));
  if (decimals == 0) s += '.';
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

int read_real_word(std::string_view word, float& value) {
  float v = 0;
  if (!word.empty() && !detail::parse_real(word, 0, v)) return ERR_BAD_RECORD;
  value = v;
  return 0;
}

std::string format_integer(long long value, int width) { return fit(std::to_string(value), width); }

std::string format_fixed(double value, int width, int decimals) {
  if (!std::isfinite(value)) return non_finite(value, width);
  const std::string s = fixed_text(value, decimals < 0 ? 0 : decimals);
  return fit(drop_optional_zero(s, width, std::signbit(value) ? 1 : 0), width);
}

void format_fixed_field(double value, int width, int decimals, char* out) {
  const auto w = static_cast<std::size_t>(width);
  char text[FIXED_ROOM];
  std::size_t n = std::isfinite(value) ? fast_fixed_text(value, decimals < 0 ? 0 : decimals, text) : 0;
  if (n == 0) {
    const std::string field = format_fixed(value, width, decimals);
    std::memcpy(out, field.data(), w);
    return;
  }
  // The zero before the point goes when the field is too narrow for it.
  const std::size_t sign = text[0] == '-' ? 1 : 0;
  if (n > w && text[sign] == '0' && text[sign + 1] == '.') {
    std::memmove(text + sign, text + sign + 1, n - sign - 1);
    --n;
  }
  if (n > w) {
    std::memset(out, '*', w);
    return;
  }
  std::memset(out, ' ', w - n);
  std::memcpy(out + (w - n), text, n);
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
