// Lists of numbers and ranges ("5,8-12,15") read into flags 0 to 1023.
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "engine/exec/text_utils.h"
#include "engine/window/prompt_dialogs.h"

namespace {
constexpr std::int64_t HIGHEST = 1023;
// The longest token read as a number; longer ones cannot be read.
constexpr std::size_t TOKEN_CHARS = 10;

// A token as a decimal integer within 0..1023: blanks around it are
// allowed, a blank token reads as 0; nothing for anything else.
std::optional<std::int64_t> read_number(std::string_view s) {
  const std::optional<std::int64_t> value = blank_padded_integer(s, TOKEN_CHARS);
  if (!value || *value < 0 || *value > HIGHEST) return std::nullopt;
  return value;
}

bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }
}  // namespace

std::int32_t parse_number_ranges(std::string_view text, std::span<std::int32_t, 1024> flags) {
  std::fill(flags.begin(), flags.end(), 0);
  text = text.substr(0, text.find('\0'));
  std::string token;
  bool in_range = false;  // the first number of a range has been read
  std::int64_t range_from = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const bool at_end = i == text.size();
    const char c = at_end ? ',' : text[i];
    if (c == '-' && !in_range && !blank(token)) {
      // A '-' after a number ends the first number of a range.
      const std::optional<std::int64_t> from = read_number(token);
      if (!from) return 1;
      range_from = *from;
      in_range = true;
      token.clear();
      continue;
    }
    if (c != ',') {
      token += c;  // a '-' opening a token is its sign
      continue;
    }
    const std::optional<std::int64_t> n = read_number(token);
    if (!n) return 1;  // the flags set so far stay
    token.clear();
    if (in_range) {
      // A backward range holds no number; a missing second number reads as 0.
      for (std::int64_t k = range_from; k <= *n; ++k) flags[static_cast<std::size_t>(k)] = 1;
      in_range = false;
    } else {
      flags[static_cast<std::size_t>(*n)] = 1;
    }
  }
  return 0;
}
