// The real-number text of the interchange writers: one algorithm, two forms
// that differ only in the "0" before the decimal point.
#include "exchange/iges/real_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>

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

// Powers of ten as doubles, exact up to 10^22, the largest a double holds.
constexpr double EXACT_TENS[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Powers of ten as wide integers, up to the 10^23 a first guess may ask.
constexpr std::array<Wide, 24> WIDE_TENS = [] {
  std::array<Wide, 24> t{};
  t[0] = 1;
  for (std::size_t k = 1; k < t.size(); ++k) t[k] = t[k - 1] * 10;
  return t;
}();

// The decimal edit and its reading back, through the C library.
double seven_digits_edited(float x) {
  char edit[32];
  std::snprintf(edit, sizeof edit, "%.6E", static_cast<double>(x));
  return std::strtod(edit, nullptr);
}

}  // namespace

double real_to_seven_digits(float x) {
  if (x == 0.0f) return static_cast<double>(x);  // the sign of a zero kept
  const auto bits = std::bit_cast<std::uint32_t>(std::fabs(x));
  const int biased = static_cast<int>(bits >> 23);
  // Outside 2^-50 .. 2^90 (and for NaN and infinities) the edit itself: there
  // the integers below would not fit or the powers of ten not be exact.
  if (biased < 127 - 50 || biased >= 127 + 90) return seven_digits_edited(x);
  // |x| = M * 2^E exactly.
  const std::uint64_t mantissa = (bits & 0x7FFFFFu) | 0x800000u;
  const int e = biased - 150;
  // floor(log10(2^k)) of the binary exponent k: the decimal exponent of |x|
  // or one below it.
  int ten = ((biased - 127) * 78913) >> 18;
  for (;;) {
    const int q = ten - 6;  // the place of the seventh digit
    // |x| / 10^q as a whole part and twice the remainder over a denominator.
    Wide whole = 0, twice_rest = 0, denominator = 1;
    if (q <= 0) {
      // Below 10^7 a positive E leaves a whole number; otherwise the
      // denominator is a power of two.
      const Wide num = Wide{mantissa} * WIDE_TENS[static_cast<std::size_t>(-q)];
      if (e >= 0) {
        whole = num << e;
      } else {
        whole = num >> -e;
        twice_rest = (num & ((Wide{1} << -e) - 1)) << 1;
        denominator = Wide{1} << -e;
      }
    } else {
      // At 10^7 and above, above 2^23: E is positive.
      const Wide num = Wide{mantissa} << e;
      denominator = WIDE_TENS[static_cast<std::size_t>(q)];
      whole = num / denominator;
      twice_rest = (num % denominator) << 1;
    }
    if (whole < 1000000) {
      --ten;
      continue;
    }
    if (whole >= 10000000) {
      ++ten;
      continue;
    }
    const bool up = twice_rest > denominator || (twice_rest == denominator && (whole & 1) != 0);
    // A whole number of at most 10^7 and an exact power of ten of at most 22
    // places: one correctly rounded operation gives the double nearest the
    // decimal, as strtod does.
    const auto digits = static_cast<double>(static_cast<std::uint64_t>(whole) + (up ? 1 : 0));
    const double d = q >= 0 ? digits * EXACT_TENS[q] : digits / EXACT_TENS[-q];
    return x < 0 ? -d : d;
  }
}

namespace {

// The text is made in a record of its own: the caller's characters past
// the count are never touched (trailing zeros are written, then dropped).
void real_text_into(float x, bool zero_below_one, RealText& result) {
  if (x == 0.0f) {  // either zero, in both forms: the commonest number
    result.length = 2;
    result.text[0] = '0';
    result.text[1] = '.';
    return;
  }
  // A drawing repeats its numbers (shared end points, one depth, the same
  // sizes): the texts made last are kept, one slot a number and form.
  struct Kept {
    std::uint64_t key = ~std::uint64_t{0};  // no float and form give this
    RealText text;
  };
  thread_local std::array<Kept, 1024> kept;
  const std::uint64_t key = std::uint64_t{std::bit_cast<std::uint32_t>(x)} << 1 | (zero_below_one ? 1 : 0);
  Kept& slot = kept[static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> 54)];
  if (slot.key != key) {
    real_text(x, zero_below_one, slot.text);
    slot.key = key;
  }
  result.length = slot.text.length;
  std::copy(slot.text.text, slot.text.text + slot.text.length, result.text);
}

void real_text(float x, bool zero_below_one, RealText& out) {
  out.length = 0;
  Writer w{out};
  if (!std::isfinite(x)) {  // no digits to find: a loop on them would never end
    w.put('0');
    w.put('.');
    return;
  }
  double d = real_to_seven_digits(x);
  if (d < 0) {
    d = -d;
    w.put('-');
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

void flasc1(const float& value, RealText& result) { real_text_into(value, false, result); }
void format_iges_real(const float& value, RealText& result) { real_text_into(value, true, result); }

std::string flasc1_text(float value) {
  RealText r;
  flasc1(value, r);
  return std::string(r.text, static_cast<std::size_t>(r.length));
}

std::string iges_real_text(float value) {
  RealText r;
  format_iges_real(value, r);
  return std::string(r.text, static_cast<std::size_t>(r.length));
}
