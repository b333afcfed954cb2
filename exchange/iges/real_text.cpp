// The real-number text of the interchange writers: one algorithm, two forms
// that differ only in the "0" before the decimal point.
#include "exchange/iges/real_text.h"

#include <algorithm>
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
  // Rounded to 7 significant digits through its exponent edit.
  char edit[32];
  std::snprintf(edit, sizeof edit, "%.6E", static_cast<double>(x));
  double d = std::strtod(edit, nullptr);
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
