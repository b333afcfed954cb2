// Stand-in until the drafting subsystem is built: the least the number
// display needs, in 64ths.
#include "engine/drafting/fraction_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <string>

#include "engine/store/saved_state.h"

namespace {

// Leaves the remainder in value for the next unit and writes nothing for zero, so the caller
// decides how a zero shows.
void append_whole(std::string& out, double& value) {
  const auto whole = static_cast<long long>(value);
  if (whole > 0) out += std::to_string(whole);
  value -= static_cast<double>(whole);
}

// Truncates, so value must already carry its half step: 0.375 + 1/128 gives k = 24, reduced by gcd
// 8 to 3/8. The dash test keeps a leading minus from being doubled.
void append_fraction(std::string& out, double value) {
  const int k = static_cast<int>(value * 64);
  if (k <= 0) return;
  const int g = std::gcd(k, 64);
  if (!out.empty() && out.back() != '-') out += '-';
  out += std::to_string(k / g) + "/" + std::to_string(64 / g);
}

}  // namespace

void format_fraction_64ths(float length, std::span<char> record) {
  if (record.size() < 4) return;
  const int mode = SYSMOD.data_display_mode;
  double v = length;
  if (mode == 3) v /= 12.0;
  std::string out;
  if (v < 0) {
    out += '-';
    v = -v;
  }
  const bool feet = mode == 2 || mode == 3;
  const double half_step = feet ? 1.0 / (128 * 12) : 1.0 / 128;
  double b = v + half_step;
  // Negated so that NaN also lands here, before the integer casts.
  if (!(b < 1e7)) {
    out = "****";
  } else if (feet) {
    const std::size_t start = out.size();
    append_whole(out, b);
    out += out.size() == start ? "0'" : "'";
    // Swaps the half step in feet for the same one in inches; having rounded first, 11.995 inches
    // gives 1'0", not 0'12".
    b = (b - half_step) * 12 + 1.0 / 128;
    const std::size_t inches = out.size();
    append_whole(out, b);
    if (b < 1.0 / 64 && out.size() == inches) out += '0';
    append_fraction(out, b);
    out += '"';
  } else {
    append_whole(out, b);
    append_fraction(out, b);
    // A tiny negative leaves only its sign.
    if (out.empty() || out == "-") out = "0";
  }
  // Text beyond the record's room is cut, and the count matches what was copied.
  const std::size_t n = std::min(out.size(), record.size() - 4);
  std::memcpy(record.data() + 4, out.data(), n);
  const auto count = static_cast<std::int32_t>(n);
  std::memcpy(record.data(), &count, 4);
}
