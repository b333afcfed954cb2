// The real-number text as the interchange writers made it before its
// digits were made by integer arithmetic alone: kept here as the reference
// the writers' text is compared against, character for character.
#include "tests/exchange/iges/real_text_reference.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "exchange/iges/real_text.h"

namespace reference {

namespace {

constexpr std::int32_t MOST_CHARS = 20;

// Appends characters while the record has room; false once it is full.
struct Writer {
  RealText& out;
  bool put(char c) {
    if (out.length >= MOST_CHARS) return false;
    out.text[out.length++] = c;
    return true;
  }
};

// Writes one digit of d at place p (d reduced by it); from the eighth digit
// on a value above 1 shows 0, so no more than 7 significant digits appear.
bool put_digit(Writer& w, double& d, double p, std::int32_t& digits, bool above_one) {
  int digit = static_cast<int>(std::trunc(d / p));
  digit = digit < 0 ? 0 : digit > 9 ? 9 : digit;
  d -= digit * p;
  ++digits;
  return w.put(static_cast<char>('0' + (digits >= 8 && above_one ? 0 : digit)));
}

void real_text(float x, bool zero_below_one, RealText& out);

using Wide = unsigned __int128;

// 10^0 to 10^38, exact.
constexpr std::array<Wide, 39> POWERS_OF_TEN = [] {
  std::array<Wide, 39> p{};
  p[0] = 1;
  for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10;
  return p;
}();

// x rounded to 7 significant digits: the double, and where the integer
// road made it, the digits and exponent whose product it is.
struct Rounded {
  double value = 0;
  std::uint32_t digits = 0;  // 1,000,000 to 9,999,999
  std::int32_t exponent = 0;  // value = digits x 10^exponent
  bool exact = false;  // digits and exponent are known
};

// The double that strtod reads from printf's "%.6E" of `x` (finite): x
// rounded to 7 significant digits, ties to even, then to the nearest
// double. Every coordinate of an export goes through this, so the common
// magnitudes are rounded exactly in 128-bit integers, without formatting
// and parsing the text; the rest take to_chars and from_chars, which round
// as printf and strtod do.
Rounded rounded_to_7_digits(float x) {
  if (x == 0.0f) return {static_cast<double>(x)};  // "-0.000000E+00" reads as -0
  const double magnitude = std::fabs(static_cast<double>(x));
  // From 1E-24 (all normal floats) the numbers below stay within 128 bits.
  if (magnitude >= 1.0e-24 && magnitude <= 1.0e38) {
    // |x| = significand * 2^shift exactly.
    const auto bits = std::bit_cast<std::uint32_t>(x);
    const Wide significand = (bits & 0x7FFFFFu) | 0x800000u;
    const auto shift = static_cast<std::int32_t>((bits >> 23) & 0xFFu) - 150;
    // The decimal exponent q with 10^6 <= x / 10^q < 10^7, from a guess
    // that is at most one off.
    std::int32_t q = static_cast<std::int32_t>(std::floor(std::log10(magnitude))) - 6;
    for (int attempt = 0; attempt < 3; ++attempt) {
      Wide m = 0, rest = 0, den = 0;
      if (shift < 0 && shift > -64 && q <= 0 && q >= -11) {
        // Most coordinates (1E-4 to 1E7): the quotient and rest of a
        // division by a power of two, in 64 bits (2^24 x 10^11 < 2^64).
        const std::uint64_t num = static_cast<std::uint64_t>(significand) *
                                  static_cast<std::uint64_t>(POWERS_OF_TEN[static_cast<std::size_t>(-q)]);
        const std::uint64_t mask = (std::uint64_t{1} << -shift) - 1;
        m = num >> -shift;
        rest = num & mask;
        den = Wide{mask} + 1;
      } else {
        Wide num = shift >= 0 ? significand << shift : significand;
        den = shift >= 0 ? Wide{1} : Wide{1} << -shift;
        if (q >= 0)
          den *= POWERS_OF_TEN[static_cast<std::size_t>(q)];
        else
          num *= POWERS_OF_TEN[static_cast<std::size_t>(-q)];
        m = num / den;
        rest = num % den;
      }
      if (m >= 10000000) {
        ++q;
        continue;
      }
      if (m < 1000000) {
        --q;
        continue;
      }
      if (2 * rest > den || (2 * rest == den && (m & 1) != 0)) ++m;
      if (m == 10000000) m = 1000000, ++q;
      if (q < -22 || q > 22) break;  // the power of ten is not exact in a double
      // One correctly rounded operation on exact operands, as strtod rounds.
      const auto digits = static_cast<double>(static_cast<std::uint32_t>(m));
      const auto scale = static_cast<double>(POWERS_OF_TEN[static_cast<std::size_t>(q < 0 ? -q : q)]);
      const double v = q < 0 ? digits / scale : digits * scale;
      return {x < 0 ? -v : v, static_cast<std::uint32_t>(m), q, true};
    }
  }
  char edit[32];
  const std::to_chars_result edited =
      std::to_chars(edit, edit + sizeof edit, static_cast<double>(x), std::chars_format::scientific, 6);
  double d = 0;
  std::from_chars(edit, edited.ptr, d);
  return {d};
}

// The digits of a rounded value without an exponent (1E-4 up to 1E10), as
// the digit loop below writes them: the integer digits, zeros past the
// seventh, the point, the fraction without trailing zeros.
void put_plain_digits(Writer& w, const Rounded& r) {
  char seven[7];
  std::uint32_t m = r.digits;
  for (int k = 6; k >= 0; --k, m /= 10) seven[k] = static_cast<char>('0' + m % 10);
  const std::int32_t whole = 7 + r.exponent;  // digits before the point
  std::int32_t k = 0;
  for (; k < whole; ++k) w.put(k < 7 ? seven[k] : '0');
  w.put('.');
  for (std::int32_t z = whole; z < 0; ++z) w.put('0');
  for (; k < 7; ++k) w.put(seven[k]);
  while (w.out.text[w.out.length - 1] == '0') --w.out.length;
}

// The text is made in a record of its own: the caller's characters past
// the count are never touched (trailing zeros are written, then dropped).
void real_text_into(float x, bool zero_below_one, RealText& result) {
  RealText made;
  real_text(x, zero_below_one, made);
  result.length = made.length;
  std::copy(made.text, made.text + made.length, result.text);
}

void real_text(float x, bool zero_below_one, RealText& out) {
  out.length = 0;
  Writer w{out};
  if (!std::isfinite(x)) {  // no digits to find: a loop on them would never end
    w.put('0');
    w.put('.');
    return;
  }
  const Rounded rounded = rounded_to_7_digits(x);
  double d = rounded.value;
  if (d < 0) {
    d = -d;
    w.put('-');
  }
  if (rounded.exact && !(d < 0.0001 || d >= 1.0e10)) {
    // The digit loop below would write the rounded digits as they are.
    if (zero_below_one && std::fabs(x) < 1.0f) w.put('0');
    put_plain_digits(w, rounded);
    return;
  }
  std::int32_t e = 0;
  if ((d > 0 && d < 0.0001) || d >= 1.0e10) {
    if (d >= 10) {
      while (d > 1) {
        d /= 10;
        ++e;
      }
    } else {
      while (d < 0.09999999) {
        d *= 10;
        --e;
      }
    }
  }
  d *= 1.00000005;
  const bool above_one = std::fabs(x) > 1.0f;
  if (zero_below_one ? std::fabs(x) < 1.0f : x == 0.0f) w.put('0');

  std::int32_t n = 0;
  double p = 1;
  while (d >= p) {
    p *= 10;
    ++n;
  }
  std::int32_t digits = 0;
  for (std::int32_t k = 0; k < n; ++k) {
    p /= 10;
    if (!put_digit(w, d, p, digits, above_one)) return;
  }
  std::int32_t f = 7 - n;
  if (e == 0 && n == 0 && d != 0) f = 7 - (static_cast<std::int32_t>(std::floor(std::log10(d))) + 1);
  if (f < 0) f = 0;
  if (!w.put('.') || x == 0.0f) return;
  for (std::int32_t k = 0; k < f; ++k) {
    p /= 10;
    if (!put_digit(w, d, p, digits, above_one)) return;
  }
  while (out.length > 0 && out.text[out.length - 1] == '0') --out.length;
  if (e != 0) {
    char exponent[16];
    const int m = std::snprintf(exponent, sizeof exponent, "E%s%d", e < 0 ? "-" : "", std::abs(e));
    for (int k = 0; k < m; ++k)
      if (!w.put(exponent[k])) return;
  }
}

}  // namespace

std::string flasc1_text(float value) {
  RealText r;
  real_text_into(value, false, r);
  return std::string(r.text, static_cast<std::size_t>(r.length));
}

std::string iges_real_text(float value) {
  RealText r;
  real_text_into(value, true, r);
  return std::string(r.text, static_cast<std::size_t>(r.length));
}

double real_to_seven_digits(float value) { return rounded_to_7_digits(value).value; }

}  // namespace reference
