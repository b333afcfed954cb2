// Lists of numbers and ranges ("5,8-12,15") read into flags 0 to 1023.
#include <algorithm>
#include <cctype>

#include "engine/window/prompt_dialogs.h"

namespace {
constexpr std::int64_t HIGHEST = 1023;

std::string_view trimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// A number of digits, within 0..1023; false for anything else.
bool read_number(std::string_view s, std::int64_t& value) {
  s = trimmed(s);
  if (s.empty() || s.size() > 9) return false;
  value = 0;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = value * 10 + (c - '0');
  }
  return value <= HIGHEST;
}
}  // namespace

std::int32_t parse_number_ranges(std::string_view text, std::span<std::int32_t, 1024> flags) {
  std::fill(flags.begin(), flags.end(), 0);
  text = text.substr(0, text.find('\0'));
  if (trimmed(text).empty()) {
    flags[0] = 1;
    return 0;
  }
  std::int32_t marks[1024] = {};
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    const std::string_view item = text.substr(start, comma - start);
    const std::size_t dash = item.find('-');
    std::int64_t low = 0, high = 0;
    if (dash == std::string_view::npos) {
      if (!read_number(item, low)) return 1;
      high = low;
    } else if (!read_number(item.substr(0, dash), low) || !read_number(item.substr(dash + 1), high)) {
      return 1;
    }
    for (std::int64_t k = low; k <= high; ++k) marks[k] = 1;
    start = comma + 1;
  }
  std::copy(std::begin(marks), std::end(marks), flags.begin());
  return 0;
}
