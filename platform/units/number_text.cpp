// Integer and real fields read from text, with implied decimals and range checks.
#include "platform/units/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string>

namespace units::detail {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_sign(char c) { return c == '+' || c == '-'; }

// The digits of a text of at most SHORT_TEXT characters, kept in place so
// that reading a field costs no allocation; longer texts keep theirs in a
// string.
constexpr std::size_t SHORT_TEXT = 128;
class ShortDigits {
 public:
  void operator+=(char c) { digits_[n_++] = c; }
  bool empty() const { return n_ == 0; }
  std::string_view view() const { return {digits_, n_}; }

 private:
  char digits_[SHORT_TEXT];
  std::size_t n_ = 0;
};
class LongDigits {
 public:
  void operator+=(char c) { digits_ += c; }
  bool empty() const { return digits_.empty(); }
  std::string_view view() const { return digits_; }

 private:
  std::string digits_;
};

// value = (negative ? -1 : 1) * digits * 10^exponent
template <class Digits>
struct Decimal {
  bool negative = false;
  Digits digits;
  long long exponent = 0;
};

template <class Digits>
bool split_real(std::string_view t, int implied_decimals, Decimal<Digits>& d) {
  std::size_t i = 0;
  const std::size_t n = t.size();
  if (i < n && is_sign(t[i])) d.negative = t[i++] == '-';
  long long fraction_digits = 0;
  bool point = false;
  for (; i < n && is_digit(t[i]); ++i) d.digits += t[i];
  if (i < n && t[i] == '.') {
    point = true;
    for (++i; i < n && is_digit(t[i]); ++i, ++fraction_digits) d.digits += t[i];
  }
  if (d.digits.empty()) return false;
  long long exponent = 0;
  if (i < n) {
    if (std::strchr("EeDdQq", t[i]) != nullptr)
      ++i;
    else if (!is_sign(t[i]))
      return false;
    bool negative = false;
    if (i < n && is_sign(t[i])) negative = t[i++] == '-';
    const std::size_t start = i;
    for (; i < n && is_digit(t[i]); ++i)
      if (exponent < 1000000) exponent = exponent * 10 + (t[i] - '0');  // far out of range already
    if (i == start || i != n) return false;
    if (negative) exponent = -exponent;
  }
  d.exponent = exponent - fraction_digits - (point ? 0 : std::max(0, implied_decimals));
  return true;
}

// What from_chars made of the significant digits, 'e' and the exponent:
// its error and whether it read the whole text.
struct Scientific {
  std::errc ec;
  bool whole;
};

template <class T>
Scientific read_scientific(std::string_view significant, long long exponent, T& v) {
  char exponent_text[24] = {'e'};
  const std::to_chars_result e = std::to_chars(exponent_text + 1, exponent_text + sizeof exponent_text, exponent);
  const auto e_size = static_cast<std::size_t>(e.ptr - exponent_text);
  if (significant.size() <= SHORT_TEXT) {
    char text[SHORT_TEXT + sizeof exponent_text];
    std::memcpy(text, significant.data(), significant.size());
    std::memcpy(text + significant.size(), exponent_text, e_size);
    const std::size_t n = significant.size() + e_size;
    const std::from_chars_result r = std::from_chars(text, text + n, v, std::chars_format::scientific);
    return {r.ec, r.ptr == text + n};
  }
  std::string text(significant);
  text.append(exponent_text, e_size);
  const std::from_chars_result r =
      std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::scientific);
  return {r.ec, r.ptr == text.data() + text.size()};
}

template <class T, class Digits>
bool to_value(const Decimal<Digits>& d, T& value) {
  const std::string_view digits = d.digits.view();
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) {
    value = d.negative ? -T(0) : T(0);
    return true;
  }
  const std::string_view significant = digits.substr(first);
  const long long magnitude = static_cast<long long>(significant.size()) - 1 + d.exponent;
  T v{};
  const Scientific r = read_scientific(significant, d.exponent, v);
  if (r.ec == std::errc::result_out_of_range) {
    if (magnitude >= 0) return false;  // too large
    v = T(0);  // too small: zero
  } else if (r.ec != std::errc() || !r.whole) {
    return false;
  }
  value = d.negative ? -v : v;
  return true;
}

// The numbers whose digits and power of ten are both exact in T: at most
// 2^24 and 10^10 for float, 2^53 and 10^22 for double.
template <class T>
struct Exact;
template <>
struct Exact<float> {
  static constexpr std::uint64_t DIGITS = std::uint64_t{1} << 24;
  static constexpr int POWER = 10;
};
template <>
struct Exact<double> {
  static constexpr std::uint64_t DIGITS = std::uint64_t{1} << 53;
  static constexpr int POWER = 22;
};

template <class T>
constexpr std::array<T, 23> POWERS_OF_TEN = [] {
  std::array<T, 23> p{};
  p[0] = 1;
  for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10;  // exact as far as Exact<T> reaches
  return p;
}();

// The same reading without copying the text, for the usual numbers: split
// as split_real splits, the significant digits an integer m and the power
// of ten e. When both are exact in T, m x 10^e or m / 10^-e is one correctly
// rounded operation, which is what from_chars gives for the whole text.
// False, with nothing set, for any text the road above must read (more
// digits or a larger power, an exponent of five digits or more, or a text
// it refuses, which it then refuses itself).
// The value of the decimal digit c, or above 9 for any other character.
inline unsigned digit_value(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0'; }

// The digits from p to the first other character (or end) added to m
// (which wraps past 19 digits, refused by the caller); where they end.
inline const char* add_digits(const char* p, const char* end, std::uint64_t& m) {
  for (unsigned d = 0; p < end && (d = digit_value(*p)) <= 9; ++p) m = m * 10 + d;
  return p;
}

template <class T>
bool parse_exact(std::string_view t, int implied_decimals, T& value) {
  const char* p = t.data();
  const char* const end = p + t.size();
  bool negative = false;
  if (p < end && is_sign(*p)) negative = *p++ == '-';
  // The digits, leading zeros left out of m.
  const char* const first = p;
  while (p < end && *p == '0') ++p;
  const char* const whole = p;
  std::uint64_t m = 0;
  p = add_digits(p, end, m);
  std::ptrdiff_t significant = p - whole;
  bool any = p > first;
  bool point = false;
  std::ptrdiff_t fraction_digits = 0;
  if (p < end && *p == '.') {
    point = true;
    const char* const fraction = ++p;
    if (m == 0)
      while (p < end && *p == '0') ++p;
    const char* const digits = p;
    p = add_digits(p, end, m);
    significant += p - digits;
    fraction_digits = p - fraction;
    any = any || p > fraction;
  }
  if (!any || significant > 19) return false;
  long long exponent = 0;
  if (p < end) {
    const char letter = *p;
    if (letter == 'E' || letter == 'e' || letter == 'D' || letter == 'd' || letter == 'Q' || letter == 'q')
      ++p;
    else if (!is_sign(letter))
      return false;
    bool exponent_negative = false;
    if (p < end && is_sign(*p)) exponent_negative = *p++ == '-';
    // At most four digits: a longer exponent is the road above's.
    if (end - p < 1 || end - p > 4) return false;
    std::uint64_t digits = 0;
    if (add_digits(p, end, digits) != end) return false;
    exponent = static_cast<long long>(digits);
    if (exponent_negative) exponent = -exponent;
  }
  const long long e = exponent - fraction_digits - (point ? 0 : std::max(0, implied_decimals));
  if (m == 0) {
    value = negative ? -T(0) : T(0);
    return true;
  }
  if (m > Exact<T>::DIGITS || e < -Exact<T>::POWER || e > Exact<T>::POWER) return false;
  const T v = e < 0 ? static_cast<T>(m) / POWERS_OF_TEN<T>[static_cast<std::size_t>(-e)]
                    : static_cast<T>(m) * POWERS_OF_TEN<T>[static_cast<std::size_t>(e)];
  value = negative ? -v : v;
  return true;
}

// The whole road, apart so that the short one keeps a small frame.
template <class T>
[[gnu::noinline]] bool parse_by_text(std::string_view text, int implied_decimals, T& value) {
  if (text.size() <= SHORT_TEXT) {
    Decimal<ShortDigits> d;
    return split_real(text, implied_decimals, d) && to_value(d, value);
  }
  Decimal<LongDigits> d;
  return split_real(text, implied_decimals, d) && to_value(d, value);
}

template <class T>
bool parse(std::string_view text, int implied_decimals, T& value) {
  return parse_exact(text, implied_decimals, value) || parse_by_text(text, implied_decimals, value);
}

}  // namespace

bool parse_real(std::string_view text, int implied_decimals, double& value) {
  return parse(text, implied_decimals, value);
}

bool parse_real(std::string_view text, int implied_decimals, float& value) {
  return parse(text, implied_decimals, value);
}

bool parse_integer(std::string_view text, std::int32_t& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && is_sign(text[i])) negative = text[i++] == '-';
  if (i == text.size()) return false;
  long long v = 0;
  for (; i < text.size(); ++i) {
    if (!is_digit(text[i])) return false;
    v = v * 10 + (text[i] - '0');
    if (v > 2147483648LL) return false;
  }
  if (negative) v = -v;
  if (v > 2147483647LL) return false;
  value = static_cast<std::int32_t>(v);
  return true;
}

}  // namespace units::detail
