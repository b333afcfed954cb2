// The characters of a dimension's value and of the number display's
// fractions, and the tolerance text behind a dimension value.
#include "engine/drafting/dimension_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <string>

#include "engine/exec/number_text.h"
#include "engine/store/saved_state.h"

namespace {

// The two CMDSTA.dim_units values that select the feet and inches form; with the second, the value
// arrives in inches.
constexpr std::int32_t FEET_BASE_FEET = 5;
constexpr std::int32_t FEET_BASE_INCHES = 6;
constexpr std::int32_t ANGULAR_LINK = 93;
constexpr std::int32_t ANGULAR_KIND = 5;
constexpr char INCH_MARK = '"';
constexpr std::size_t COUNT_BYTES = sizeof(std::int32_t);

// Entry k holds k/64 in lowest terms, the numerator in the first two characters and the
// denominator in the last two, a split the plain form relies on. k = 12 gives 3/16, stored as "
// 316"; k = 24 gives 3/8, stored as "3 8 ".
std::array<std::array<char, 4>, 65> make_cells() {
  std::array<std::array<char, 4>, 65> cells{};
  for (int k = 1; k <= 63; ++k) {
    const int g = std::gcd(k, 64);
    const int num = k / g, den = 64 / g;
    char text[16];
    if (den >= 10)
      std::snprintf(text, sizeof text, "%2d%2d", num, den);
    else
      std::snprintf(text, sizeof text, "%d %d ", num, den);
    std::copy_n(text, 4, cells[static_cast<std::size_t>(k)].begin());
  }
  cells[0] = {' ', ' ', ' ', ' '};
  cells[64] = {'0', ' ', ' ', ' '};
  return cells;
}

// S, the fraction step in 64ths; a setting outside 1-64 counts as 1.
float fraction_step() {
  // cell_of divides by this step, so a setting of 0 must not get through.
  const std::int32_t s = SYSMOD.fraction_step;
  return static_cast<float>(s >= 1 && s <= 64 ? s : 1);
}

// Truncates b to whole steps, then converts them to 64ths for the index. Rounding is already in b,
// since fraction_text added half a step. With s = 4 and b = 0.40125, k is 6 and the index 24, the
// cell of 3/8.
const std::array<char, 4>& cell_of(float b, float s) {
  const auto k = static_cast<std::int64_t>(b * 64.0f / s);
  const auto at = std::clamp<std::int64_t>(k * static_cast<std::int64_t>(s), 1, 64);
  return fraction_cell_table[static_cast<std::size_t>(at)];
}

// The whole part of x appended digit by digit, x left with its fraction;
// the count of digits written.
int append_digits(std::string& out, float& x) {
  if (x < 1) return 0;
  int n = 0;
  float p = 1;
  while (x >= p && n < 39) {
    p *= 10;
    ++n;
  }
  for (int i = 0; i < n; ++i) {
    p *= 0.1f;
    // p is scaled back down by an inexact 0.1f, so the clamp keeps a quotient that drifts from
    // becoming a non-digit character.
    const int d = std::clamp(static_cast<int>(x / p), 0, 9);
    x -= static_cast<float>(d) * p;
    out += static_cast<char>('0' + d);
  }
  return n;
}

// A record is a 32-bit count followed by that many characters, with no terminator. Text that does
// not fit is cut and the count tells the cut length; a record too small for the count is left
// untouched.
void write_record(const std::string& text, std::span<char> record) {
  if (record.size() < COUNT_BYTES) return;
  const std::size_t n = std::min(text.size(), record.size() - COUNT_BYTES);
  std::memcpy(record.data() + COUNT_BYTES, text.data(), n);
  const auto count = static_cast<std::int32_t>(n);
  std::memcpy(record.data(), &count, COUNT_BYTES);
}

// With s = 4, 2.37 reads "2\3 8 " stacked, the cell copied with its spaces, and "2-3/8" plain.
enum class FractionStyle { Stacked, Plain };

// The shared steps of the two fraction forms.
std::string fraction_text(float v, bool feet_form, float bound, FractionStyle style) {
  const float s = fraction_step();
  const float half_step = s / 128.0f;
  const float half_step_feet = s / (128.0f * 12.0f);
  std::string out;
  if (v < 0) {
    out += '-';
    v = -v;
  }
  // Half a step goes in before any digit is taken, so truncation rounds to the nearest step and
  // carries into the whole part: with s = 4, 2.98 becomes 3.01125 and prints as 3.
  float b = v + (feet_form ? half_step_feet : half_step);
  // Written as a negation so that a NaN also ends here; the asterisks replace a minus sign already
  // appended.
  if (!(b < bound)) return "****";
  const int whole = append_digits(out, b);
  if (feet_form) {
    if (whole > 0) out += '\'';
    // The feet allowance is exchanged for the equal one in inches, so b cannot go meaningfully
    // below zero after a carry. With s = 1, 5 feet 11.995 inches gives 6 whole feet and b of about
    // 0.003, hence 6'-0" stacked.
    b = (b - half_step_feet) * 12.0f + half_step;
    if (whole == 0) out += "0'";
    if (style == FractionStyle::Stacked) out += '-';
    const int inches = b >= 1 ? append_digits(out, b) : 0;
    // Less than one step remains, so no fraction follows and the inch mark closes the text here;
    // otherwise it comes after the fraction.
    if (b < s / 64.0f) {
      if (inches == 0) out += '0';
      out += INCH_MARK;
    }
  }
  if (b >= s / 64.0f) {
    const std::array<char, 4>& cell = cell_of(b, s);
    if (style == FractionStyle::Stacked) {
      out += '\\';
      out.append(cell.data(), cell.size());
    } else {
      // A leading minus sign is not a whole number to separate from.
      if (!out.empty() && out.back() != '-') out += '-';
      for (int i = 0; i < 2; ++i)
        if (cell[static_cast<std::size_t>(i)] != ' ') out += cell[static_cast<std::size_t>(i)];
      out += '/';
      for (int i = 2; i < 4; ++i)
        if (cell[static_cast<std::size_t>(i)] != ' ') out += cell[static_cast<std::size_t>(i)];
    }
    if (feet_form) out += INCH_MARK;
  }
  if (out.empty()) out = "0";
  return out;
}

std::string record_text(const char* record, std::size_t size) {
  const std::int32_t n = prompt_record_count(std::span<const char>(record, size));
  return std::string(record + COUNT_BYTES, static_cast<std::size_t>(std::max(n, 0)));
}

}  // namespace

const std::array<std::array<char, 4>, 65> fraction_cell_table = make_cells();

void format_dimension_fraction(float value, std::span<char> record) {
  const std::int32_t units = CMDSTA.dim_units;
  const bool feet = units == FEET_BASE_FEET || units == FEET_BASE_INCHES;
  // The feet form of fraction_text expects feet.
  if (units == FEET_BASE_INCHES) value /= 12.0f;
  write_record(fraction_text(value, feet, 10000.0f, FractionStyle::Stacked), record);
}

void format_fraction_64ths(float value, std::span<char> record) {
  const std::int32_t mode = SYSMOD.data_display_mode;
  if (mode == 3) value /= 12.0f;
  write_record(fraction_text(value, mode == 2 || mode == 3, 1e7f, FractionStyle::Plain), record);
}

void append_tolerance_text(std::span<char> record) {
  if (record.size() < COUNT_BYTES) return;
  const bool angular = CMDSTA.next_link == ANGULAR_LINK && CMDSTA.drafting_kind == ANGULAR_KIND;
  const bool dms = angular && SYSMOD.angle_units == 1;
  auto formatted = [&](float v) {
    char buffer[COUNT_BYTES + 32] = {};
    if (dms)
      flasc3(v, buffer);
    else
      flasc2(v, CMDSTA.dim_decimals, buffer);
    return record_text(buffer, sizeof buffer);
  };
  // The stored count is limited to what the record can hold before that many characters are read
  // back.
  const std::int32_t had =
      std::clamp<std::int32_t>(prompt_record_count(record), 0, static_cast<std::int32_t>(record.size() - COUNT_BYTES));
  std::string text(record.data() + COUNT_BYTES, static_cast<std::size_t>(had));
  const float upper = SYSMOD.tol_upper, lower = SYSMOD.tol_lower;
  // Equal tolerances share one figure behind '~'; otherwise upper follows a '+' and lower a '-',
  // both signs written here.
  if (upper == lower) {
    text += '~' + formatted(upper);
  } else {
    text += '+' + formatted(upper);
    if (angular && SYSMOD.angle_units == 0) text += '^';
    text += '-' + formatted(lower);
  }
  write_record(text, record);
}
