// Integers, reals, angles and dates written as text into prompt records.
#include "engine/exec/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/drafting/dimension_text.h"
#include "engine/exec/env_setting.h"
#include "engine/exec/system_services.h"
#include "engine/store/saved_state.h"

namespace {

// Single-precision 1e20: from here on reals are written with an exponent.
constexpr double EXPONENT_FROM = 1.0000000200408773e20;

// Appends characters after the count word of a record, up to a maximum.
class RecordWriter {
 public:
  RecordWriter(std::span<char> record, std::size_t limit)
      : record_(record), max_(record.size() < 4 ? 0 : std::min(limit, record.size() - 4)) {}
  void put(char c) {
    if (count_ < max_) record_[4 + count_++] = c;
  }
  void put(std::string_view s) {
    for (char c : s) put(c);
  }
  std::size_t count() const { return count_; }
  char at(std::size_t i) const { return record_[4 + i]; }
  void cut(std::size_t n) { count_ = std::min(count_, n); }
  void finish() {
    if (record_.size() < 4) return;
    const auto n = static_cast<std::int32_t>(count_);
    std::memcpy(record_.data(), &n, 4);
  }

 private:
  std::span<char> record_;
  std::size_t max_;
  std::size_t count_ = 0;
};

double power_of_ten(int k) { return std::pow(10.0, k); }

// The value rounded to 7 significant digits, as its exponent-form text
// read back.
double seven_digits(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6e", static_cast<double>(value));
  return std::strtod(text, nullptr);
}

// Writes the integer digits of v (none below 1) and leaves the fraction.
void put_integer_digits(RecordWriter& out, double& v) {
  int digits = 0;
  while (digits < 400 && v >= power_of_ten(digits)) ++digits;
  for (int i = digits - 1; i >= 0; --i) {
    const double p = power_of_ten(i);
    const double d = std::clamp(std::trunc(v / p), 0.0, 9.0);
    out.put(static_cast<char>('0' + static_cast<int>(d)));
    v -= d * p;
  }
}

// The common start of the real-to-text routines: the value rounded to 7
// digits, its sign written, its magnitude left in v. A value that is not a
// finite number is written as NaN or Inf and ends the text (false).
bool start_real_text(RecordWriter& out, float value, double& v) {
  v = seven_digits(value);
  if (std::isnan(v) || std::isinf(v)) {
    out.put(std::isnan(v) ? "NaN" : v < 0 ? "-Inf" : "Inf");
    out.finish();
    return false;
  }
  if (v < 0) {
    out.put('-');
    v = -v;
  }
  return true;
}

enum class RealStyle { Flasc, FlascPoint, Flasc2, Display };

void write_real(float value, std::int32_t decimals, std::span<char> record, RealStyle style) {
  RecordWriter out(record, style == RealStyle::Flasc || style == RealStyle::FlascPoint ? 20 : 16);
  double v = 0.0;
  if (!start_real_text(out, value, v)) return;
  int exponent = 0;
  if (v >= EXPONENT_FROM)
    while (v > 1.0) {
      v /= 10.0;
      ++exponent;
    }
  int places = std::clamp(decimals, 0, 40);
  if (exponent > 0 && places == 0) places = 1;  // an exponent needs its mantissa digit
  v += 0.5 / power_of_ten(places);
  if (v < 1.0 && (style != RealStyle::Flasc2 || places == 0)) out.put('0');
  put_integer_digits(out, v);
  if (places > 0) {
    const std::int32_t setting = style == RealStyle::FlascPoint ? 0 : SYSMOD.decimal_separator;
    char separator = setting == 0 ? '.' : ',';
    if (style == RealStyle::Flasc && setting != 0 && setting != 1) separator = static_cast<char>(setting);
    out.put(separator);
    for (int i = 1; i <= places; ++i) {
      const double p = power_of_ten(-i);
      const double d = std::clamp(std::trunc(v / p), 0.0, 9.0);
      out.put(static_cast<char>('0' + static_cast<int>(d)));
      v -= d * p;
    }
  }
  if (exponent > 0) {
    out.put('E');
    out.put(std::to_string(exponent));
  }
  out.finish();
}

// flasc, then the zeros that end its digits removed (never those of an
// exponent); with `drop_separator` also a separator left at the end.
void write_real_trimmed(float value, std::int32_t decimals, std::span<char> record, bool drop_separator) {
  flasc(value, decimals, record);
  if (decimals <= 0 || record.size() < 4 || !std::isfinite(value)) return;
  std::string text(prompt_record_text(record));
  const std::size_t e = text.find('E');
  std::string exponent = e == std::string::npos ? std::string() : text.substr(e);
  std::string digits = text.substr(0, e);
  const std::size_t last = digits.find_last_not_of('0');
  digits.erase(last == std::string::npos ? 0 : last + 1);
  if (drop_separator && !digits.empty() && !(digits.back() >= '0' && digits.back() <= '9') && digits.back() != '-')
    digits.pop_back();
  RecordWriter out(record, text.size());
  out.put(digits + exponent);
  out.finish();
}

// Writes |value| right-justified without leading zeros into positions
// [first, first + width); asterisks when it does not fit.
void put_right(std::span<char> text, int first, int width, std::int32_t value, bool blank_zero) {
  std::string digits = std::to_string(std::abs(static_cast<std::int64_t>(value)));
  if (blank_zero && value == 0) digits.clear();
  if (static_cast<int>(digits.size()) > width) digits.assign(static_cast<std::size_t>(width), '*');
  for (int i = 0; i < width; ++i) {
    const int pos = first + i;  // 1-based
    if (pos > static_cast<int>(text.size())) return;
    const int from = i - (width - static_cast<int>(digits.size()));
    text[static_cast<std::size_t>(pos - 1)] = from >= 0 ? digits[static_cast<std::size_t>(from)] : ' ';
  }
}

void put_at(std::span<char> text, int pos, char c) {
  if (pos >= 1 && pos <= static_cast<int>(text.size())) text[static_cast<std::size_t>(pos - 1)] = c;
}

}  // namespace

std::int32_t prompt_record_count(std::span<const char> record) {
  if (record.size() < 4) return 0;
  std::int32_t n = 0;
  std::memcpy(&n, record.data(), 4);
  return n;
}

std::string_view prompt_record_text(std::span<const char> record) {
  const std::int32_t n = prompt_record_count(record);
  if (n <= 0) return {};
  return {record.data() + 4, std::min(static_cast<std::size_t>(n), record.size() - 4)};
}

std::int32_t inasc(std::int32_t value, std::span<char> record) {
  RecordWriter out(record, 11);
  out.put(std::to_string(value));
  out.finish();
  return static_cast<std::int32_t>(out.count());
}

void format_int_text(std::int32_t value, std::int32_t& count, std::span<char> text) {
  const std::string s = std::to_string(value);
  const std::size_t n = std::min(s.size(), text.size());
  std::copy_n(s.begin(), n, text.begin());
  count = static_cast<std::int32_t>(n);
}

void ascii(std::int32_t value, std::int32_t width, std::span<char> text) {
  if (width <= 0) return;
  const std::size_t w = std::min(static_cast<std::size_t>(width), text.size());
  const std::string full = std::to_string(value);
  if (full.size() > static_cast<std::size_t>(width)) {
    std::copy_n(full.begin(), w, text.begin());
    return;
  }
  const bool negative = value < 0;
  const std::string digits = negative ? full.substr(1) : full;
  std::string field(static_cast<std::size_t>(width), '0');
  std::copy(digits.begin(), digits.end(), field.end() - static_cast<std::ptrdiff_t>(digits.size()));
  if (negative) field[0] = '-';
  std::copy_n(field.begin(), w, text.begin());
}

void flasc(float value, std::int32_t decimals, std::span<char> record) {
  write_real(value, decimals, record, RealStyle::Flasc);
}

void flasc_point(float value, std::int32_t decimals, std::span<char> record) {
  write_real(value, decimals, record, RealStyle::FlascPoint);
}

void flasc2(float value, std::int32_t decimals, std::span<char> record) {
  write_real(value, decimals, record, RealStyle::Flasc2);
}

void format_real_display_text(float value, std::int32_t decimals, std::span<char> record) {
  if (SYSMOD.data_display_mode > 0 && std::fabs(static_cast<double>(value)) < EXPONENT_FROM) {
    format_fraction_64ths(value, record);
    return;
  }
  write_real(value, decimals, record, RealStyle::Display);
}

void flasc4(float value, std::int32_t decimals, std::span<char> record) {
  write_real_trimmed(value, decimals, record, false);
}

void format_real_trim_zeros(float value, std::int32_t decimals, std::span<char> record) {
  write_real_trimmed(value, decimals, record, true);
}

void flasc3(float angle, std::span<char> record) {
  RecordWriter out(record, record.size());
  double v = 0.0;
  if (!start_real_text(out, angle, v)) return;
  v += 0.00013888999819755554;  // half a second of arc
  for (const char mark : {'^', '\'', '"'}) {
    if (v < 1.0) out.put('0');
    put_integer_digits(out, v);
    out.put(mark);
    v *= 60.0;
  }
  out.finish();
}

void pconv(float* singles, double* doubles, std::int32_t n, std::int32_t direction) {
  for (std::int32_t i = 0; i < n; ++i) {
    if (direction != 0) {
      singles[i] = static_cast<float>(doubles[i]);
    } else {
      char text[40];
      std::snprintf(text, sizeof text, "%16.7e", static_cast<double>(singles[i]));
      double d = 0.0;
      std::sscanf(text, "%lf", &d);
      doubles[i] = d;
    }
  }
}

void datim(std::span<std::int32_t, 2> words) {
  std::int32_t date[3], time[3];
  get_local_date_time(date, time);
  words[0] = date[0] + date[1] * 32 + date[2] * 512;
  words[1] = time[0] * 100 + time[1];
}

bool international_date_style() {
  static const bool international = [] {
    const std::string value = get_env_setting("INTERNATIONAL_DATE").substr(0, 64);
    return value.rfind("TRUE", 0) == 0 || value.rfind("true", 0) == 0;
  }();
  return international;
}

void dtbcd(std::span<const std::int32_t, 2> words, std::span<char> text) {
  write_date_time_text(words, text, international_date_style());
}

void write_date_time_text(std::span<const std::int32_t, 2> words, std::span<char> text, bool international) {
  for (int pos = 1; pos <= 18; ++pos) put_at(text, pos, pos == 1 ? '*' : ' ');
  const std::int64_t time = std::abs(static_cast<std::int64_t>(words[1]));
  const auto hour = static_cast<std::int32_t>(std::min<std::int64_t>(time / 100, 1000));
  const auto minute = static_cast<std::int32_t>(time % 100);
  put_right(text, 3, 2, hour, true);
  put_at(text, 5, ':');
  put_at(text, 6, static_cast<char>('0' + minute / 10));
  put_at(text, 7, static_cast<char>('0' + minute % 10));

  const std::int32_t packed = words[0];
  const std::int32_t day = packed & 31;
  const std::int32_t month = (packed >> 5) & 15;
  std::int32_t year = packed >> 9;
  if (year < 100) year += 1900;
  put_right(text, 10, 2, international ? day : month, false);
  put_right(text, 13, 2, international ? month : day, false);
  put_right(text, 16, 4, year, false);
  put_at(text, 12, '/');
  put_at(text, 15, '/');
}
