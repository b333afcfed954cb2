// The real-number text of the interchange writers: one algorithm, two forms
// that differ only in the "0" before the decimal point.
#include "exchange/iges/real_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

// The digit loop: the text of any value, in `out`.
void real_text(float x, bool zero_below_one, RealText& out);

using Wide = unsigned __int128;

// 10^0 to 10^38, exact.
constexpr std::array<Wide, 39> POWERS_OF_TEN = [] {
  std::array<Wide, 39> p{};
  p[0] = 1;
  for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10;
  return p;
}();

// 10^-45 to 10^39 as doubles, 10^k at [k + 45]: exact up to 10^22, the
// rest within a few bits, which is all the exponent guess below needs.
constexpr std::array<double, 85> POWERS_OF_TEN_DOUBLE = [] {
  std::array<double, 85> p{};
  p[45] = 1;
  for (std::size_t k = 46; k < p.size(); ++k) p[k] = p[k - 1] * 10;
  for (std::size_t k = 45; k-- > 0;) p[k] = p[k + 1] / 10;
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

// 10^0 to 10^19.
constexpr std::array<std::uint64_t, 20> POWERS_OF_TEN_64 = [] {
  std::array<std::uint64_t, 20> p{};
  p[0] = 1;
  for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10;
  return p;
}();

// m rounded to the even integer at a tie, by the rest of its division and
// the divisor; the carry into an eighth digit moves q.
template <class Word>
bool round_seven(Word m, Word rest, Word den, std::int32_t q, std::uint32_t& digits, std::int32_t& exponent) {
  if (2 * rest > den || (2 * rest == den && (m & 1) != 0)) ++m;
  if (m == 10000000) m = 1000000, ++q;
  if (q < -22 || q > 22) return false;  // the power of ten is not exact in a double
  digits = static_cast<std::uint32_t>(m);
  exponent = q;
  return true;
}

// seven_digits for q near the right one, by exact division in 64 or 128
// bits: the quotient's number of digits moves q until it has seven.
[[gnu::noinline]] bool seven_digits_by_division(std::uint64_t significand, std::int32_t shift, std::int32_t q,
                                                std::uint32_t& digits, std::int32_t& exponent) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    Wide m = 0, rest = 0, den = 0;
    if (shift < 0 && shift > -64 && q <= 0 && q >= -11) {
      // 1E-4 to 1E7: the quotient and rest of a division by a power of
      // two, in 64 bits (2^24 x 10^11 < 2^64).
      const std::uint64_t num = significand * POWERS_OF_TEN_64[static_cast<std::size_t>(-q)];
      const std::uint64_t mask = (std::uint64_t{1} << -shift) - 1;
      m = num >> -shift;
      rest = num & mask;
      den = Wide{mask} + 1;
    } else if (q >= 0 && q <= 9 && shift >= -8 && shift <= 30) {
      // 8E6 up to 1E16 in 64 bits: (significand << shift) / 10^q, or
      // significand / (10^q << -shift); both stay below 2^63.
      const std::uint64_t num = shift >= 0 ? significand << shift : significand;
      const std::uint64_t d = POWERS_OF_TEN_64[static_cast<std::size_t>(q)] << (shift >= 0 ? 0 : -shift);
      m = num / d;
      rest = num % d;
      den = d;
    } else {
      Wide num = shift >= 0 ? Wide{significand} << shift : Wide{significand};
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
    return round_seven(m, rest, den, q, digits, exponent);
  }
  return false;
}

// The seven digits of |x| (finite, not zero, 1E-24 to 1E38): the integer m
// of 1,000,000 to 9,999,999 and the exponent q with |x| rounded to seven
// significant digits = m x 10^q, ties to the even digit, made exactly in
// integers. False where 10^q is not exact in a double (|q| above 22), which
// the library's edit then rounds.
bool seven_digits(float x, std::uint32_t& digits, std::int32_t& exponent) {
  // |x| = significand * 2^shift exactly.
  const auto bits = std::bit_cast<std::uint32_t>(x);
  const auto biased = static_cast<std::int32_t>((bits >> 23) & 0xFFu);
  const std::uint64_t significand = (bits & 0x7FFFFFu) | 0x800000u;
  const std::int32_t shift = biased - 150;
  // The decimal exponent q with 10^6 <= |x| / 10^q < 10^7, from the binary
  // exponent: floor((biased - 127) log10 2) is floor(log10 |x|) or one
  // below it (78913 / 2^18 is log10 2 to within 2E-7), which the next power
  // of ten tells. Should the double nearest a negative power miss by its
  // last bit, the division's digits tell, and q is moved.
  const std::int32_t below = (biased - 127) * 78913 >> 18;
  const std::int32_t q =
      below + (std::fabs(static_cast<double>(x)) >= POWERS_OF_TEN_DOUBLE[below + 1 + 45] ? 1 : 0) - 6;
  if (shift < 0 && shift > -64 && q <= 0 && q >= -11) {
    // Most coordinates (1E-4 to 1E7): the quotient and rest of a division
    // by a power of two, in 64 bits (2^24 x 10^11 < 2^64).
    const std::uint64_t num = significand * POWERS_OF_TEN_64[static_cast<std::size_t>(-q)];
    const std::uint64_t m = num >> -shift;
    if (m >= 1000000 && m < 10000000) {
      const std::uint64_t mask = (std::uint64_t{1} << -shift) - 1;
      return round_seven<std::uint64_t>(m, num & mask, mask + 1, q, digits, exponent);
    }
  }
  return seven_digits_by_division(significand, shift, q, digits, exponent);
}

// From 1E-24 (all normal floats) the numbers of seven_digits stay within
// 128 bits.
bool in_exact_range(float x) {
  const double magnitude = std::fabs(static_cast<double>(x));
  return magnitude >= 1.0e-24 && magnitude <= 1.0e38;
}

// The double that strtod reads from printf's "%.6E" of `x` (finite): x
// rounded to 7 significant digits, ties to even, then to the nearest
// double. The common magnitudes are rounded exactly in integers, without
// formatting and parsing the text; the rest take to_chars and from_chars,
// which round as printf and strtod do.
Rounded rounded_to_7_digits(float x) {
  if (x == 0.0f) return {static_cast<double>(x)};  // "-0.000000E+00" reads as -0
  std::uint32_t m = 0;
  std::int32_t q = 0;
  if (in_exact_range(x) && seven_digits(x, m, q)) {
    // One correctly rounded operation on exact operands, as strtod rounds.
    const auto digits = static_cast<double>(m);
    const auto scale = static_cast<double>(POWERS_OF_TEN[static_cast<std::size_t>(q < 0 ? -q : q)]);
    const double v = q < 0 ? digits / scale : digits * scale;
    return {x < 0 ? -v : v, m, q, true};
  }
  char edit[32];
  const std::to_chars_result edited =
      std::to_chars(edit, edit + sizeof edit, static_cast<double>(x), std::chars_format::scientific, 6);
  double d = 0;
  std::from_chars(edit, edited.ptr, d);
  return {d};
}

// The two digits of 0 to 99, at twice the number.
constexpr char PAIRS[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The text of a value without an exponent (1E-4 up to 1E10) from its
// seven digits m and exponent q (-10 to 3), as the digit loop below writes
// it: the sign, the "0" of the IGES form below 1, the integer digits, zeros
// past the seventh, the point, the fraction without trailing zeros. At
// most 13 characters; their count. The characters are moved in words of a
// fixed width, so the bytes after the count up to text[19] may be written
// too (never further).
std::int32_t put_plain_digits(char* text, float x, bool zero_below_one, std::uint32_t m, std::int32_t q) {
  // The seven digits, two at a time, then zeros.
  const std::uint32_t high = m / 10000, low = m % 10000;  // 100-999, 0-9999
  char digits[24];
  std::memset(digits, '0', sizeof digits);
  digits[0] = static_cast<char>('0' + high / 100);
  std::memcpy(digits + 1, PAIRS + 2 * (high % 100), 2);
  std::memcpy(digits + 3, PAIRS + 2 * (low / 100), 2);
  std::memcpy(digits + 5, PAIRS + 2 * (low % 100), 2);
  // The end of the last digit that is not zero, from the byte lanes of the
  // first eight (the eighth is a zero): each digit's value is below 16, so
  // adding 0x7F sets a lane's top bit exactly when its digit is not zero.
  std::uint64_t lanes = 0;  // digit k in bits 8k to 8k + 7
  std::memcpy(&lanes, digits, 8);
  if constexpr (std::endian::native == std::endian::big) lanes = __builtin_bswap64(lanes);
  lanes ^= 0x3030303030303030ULL;
  const std::uint64_t nonzero = (lanes + 0x7F7F7F7F7F7F7F7FULL) & 0x0080808080808080ULL;
  const std::int32_t last = (63 - std::countl_zero(nonzero)) / 8 + 1;  // digits[0] is never zero

  char* at = text;
  *at = '-';
  at += x < 0 ? 1 : 0;
  *at = '0';
  at += zero_below_one && std::fabs(x) < 1.0f ? 1 : 0;
  const std::int32_t whole = 7 + q;  // digits before the point: -3 to 10
  if (whole > 0) {
    // At most one character before the digits when there are two or more
    // of them, so the moves end by text[19].
    std::memcpy(at, digits, 16);
    at += whole;
    *at++ = '.';
    std::memcpy(at, digits + whole, 8);
    at += std::max(last - whole, 0);
  } else {
    *at++ = '.';
    std::memcpy(at, "0000", 4);
    at -= whole;
    std::memcpy(at, digits, 8);
    at += last;
  }
  return static_cast<std::int32_t>(at - text);
}

// The text of a whole number of at most seven digits (1 to 9,999,999 in
// magnitude): rounded to seven digits it stays as it is, so its digits,
// then the point. Its count; bytes after it up to text[11] may be written.
std::int32_t put_whole_number(char* text, std::int32_t whole) {
  char* at = text;
  *at = '-';
  at += whole < 0 ? 1 : 0;
  auto n = static_cast<std::uint32_t>(whole < 0 ? -whole : whole);
  char digits[8];  // right-aligned
  char* first = digits + 8;
  while (n >= 100) {
    first -= 2;
    std::memcpy(first, PAIRS + 2 * (n % 100), 2);
    n /= 100;
  }
  if (n >= 10) {
    first -= 2;
    std::memcpy(first, PAIRS + 2 * n, 2);
  } else {
    *--first = static_cast<char>('0' + n);
  }
  const auto count = static_cast<std::size_t>(digits + 8 - first);
  std::memcpy(at, first, count);
  at[count] = '.';
  return static_cast<std::int32_t>(at - text) + static_cast<std::int32_t>(count) + 1;
}

// The text of zero and of the usual magnitudes, whose rounded digits the
// digit loop below would write as they are, into `text`: its count, or 0
// for a value the loop must write. Bytes after the count may be written.
std::int32_t plain_real_chars(float x, bool zero_below_one, char* text) {
  if (x == 0.0f) {  // either zero
    text[0] = '0';
    text[1] = '.';
    return 2;
  }
  // Whole numbers, common in drawings, take the short road.
  if (std::fabs(x) < 1.0e7f) {
    const auto whole = static_cast<std::int32_t>(x);
    if (static_cast<float>(whole) == x) return put_whole_number(text, whole);
  }
  std::uint32_t m = 0;
  std::int32_t q = 0;
  if (std::isfinite(x) && in_exact_range(x) && seven_digits(x, m, q) && q >= -10 && q <= 3)
    return put_plain_digits(text, x, zero_below_one, m, q);
  return 0;
}

// The text is made in a record of its own: the caller's characters past
// the count are never touched (trailing zeros are written, then dropped).
void real_text_into(float x, bool zero_below_one, RealText& result) {
  char plain[20];
  if (const std::int32_t n = plain_real_chars(x, zero_below_one, plain); n > 0) {
    std::memcpy(result.text, plain, static_cast<std::size_t>(n));
    result.length = n;
    return;
  }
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
    const int chars = std::snprintf(exponent, sizeof exponent, "E%s%d", e < 0 ? "-" : "", std::abs(e));
    for (int k = 0; k < chars; ++k)
      if (!w.put(exponent[k])) return;
  }
}

}  // namespace

void flasc1(const float& value, RealText& result) { real_text_into(value, false, result); }

std::int32_t flasc1_chars(float value, char* text) {
  if (const std::int32_t n = plain_real_chars(value, false, text); n > 0) return n;
  RealText made;
  real_text(value, false, made);
  std::copy(made.text, made.text + made.length, text);
  return made.length;
}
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

double real_to_seven_digits(float value) { return rounded_to_7_digits(value).value; }
