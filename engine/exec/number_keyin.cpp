// Keyed-in text to numbers: plain numbers, expressions and user variables.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/exec/block_vartab.h"
#include "engine/exec/expression.h"
#include "engine/exec/number_text.h"
#include "engine/exec/real_to_int.h"
#include "engine/exec/text_utils.h"
#include "engine/store/saved_state.h"

namespace {

constexpr std::int32_t RESERVED_ENTRIES = 151;  // VARTAB entries before the user variables
constexpr std::int32_t TABLE_ENTRIES = 256;
constexpr std::int32_t UNUSABLE = -99;

// The largest integer a word holds: 2^(chars per word * bits per char - 1) - 1.
double largest_word_integer() {
  std::int32_t bits = ADCOM.chars_per_word * ADCOM.bits_per_char;
  if (bits < 2 || bits > 32) bits = 32;  // not set up yet: a 32-bit word
  return std::ldexp(1.0, bits - 1) - 1.0;
}

}  // namespace

std::int32_t pack_user_name(std::string_view name) {
  name = name.substr(0, 4);
  char bytes[4] = {' ', ' ', ' ', ' '};
  if (!name.empty()) std::memcpy(bytes + 4 - name.size(), name.data(), name.size());
  std::int32_t word = 0;
  std::memcpy(&word, bytes, 4);
  return word;
}

void store_user_variable(std::int32_t name, float value) {
  std::int32_t entry = find_user_variable(name);
  if (entry == 0) {
    const std::int32_t used = std::max(VARTAB.count, RESERVED_ENTRIES);
    if (used >= TABLE_ENTRIES) return;  // full: the name is refused
    entry = used + 1;
    VARTAB.count = entry;
    VARTAB.names[entry - 1] = name;
    SYSMOD.drawing_modified = 1;
  }
  VARTAB.values[entry - 1] = value;
}

std::int32_t user_variable_count() { return std::max(VARTAB.count, RESERVED_ENTRIES) - RESERVED_ENTRIES; }

std::int32_t find_user_variable(std::int32_t name_word) {
  const std::int32_t last = std::min(VARTAB.count, TABLE_ENTRIES);
  for (std::int32_t entry = RESERVED_ENTRIES + 1; entry <= last; ++entry)
    if (VARTAB.names[entry - 1] == name_word) return entry;
  return 0;
}

void chnum(std::span<char> text, std::int32_t& n, float& real, std::int32_t& integer) {
  std::int32_t length = std::clamp<std::int64_t>(n, 0, static_cast<std::int64_t>(text.size()));
  const std::string_view view(text.data(), static_cast<std::size_t>(length));

  // "!NAME" reads a variable; "expression!NAME" assigns one.
  bool assign = false;
  std::int32_t assign_name = 0;
  if (const std::size_t bang = view.find('!'); bang != std::string_view::npos) {
    std::string_view name = view.substr(bang + 1, 4);
    name = name.substr(0, name.find_last_not_of(' ') + 1);
    const std::int32_t name_word = pack_user_name(name);
    const std::int32_t e = static_cast<std::int32_t>(bang) + 1;
    if (e == 1 || e == nscan(view, 1, length, " ", 1, 1)) {
      const std::int32_t entry = find_user_variable(name_word);
      real = entry ? VARTAB.values[entry - 1] : 0.0f;
      integer = entry ? round_to_int32(real) : 0;
      return;
    }
    std::fill(text.begin() + e - 1, text.begin() + length, ' ');
    length = e - 1;
    n = length;
    assign = true;
    assign_name = name_word;
  }

  // A plain number: an optional sign first, then digits with at most one point.
  const std::string_view number(text.data(), static_cast<std::size_t>(length));
  double magnitude = 0.0;
  double sign = 1.0;
  bool point = false;
  int places = 0;
  bool plain = true;
  std::int32_t code = 0, klass = 0;
  next_token_char(0, number, length, code, klass);
  if (klass == TOKEN_PLUS || klass == TOKEN_MINUS) {
    if (klass == TOKEN_MINUS) sign = -1.0;
    next_token_char(1, number, length, code, klass);
  }
  for (; klass != TOKEN_END; next_token_char(1, number, length, code, klass)) {
    if (klass == TOKEN_DIGIT) {
      const int digit = code - '0';
      if (!point)
        magnitude = magnitude * 10.0 + digit;
      else
        magnitude += digit / std::pow(10.0, ++places);
    } else if (klass == TOKEN_POINT && !point) {
      point = true;
    } else {
      plain = false;
      break;
    }
  }
  // A number beyond the single-precision range is unusable and reads as 0.
  const bool representable = magnitude <= static_cast<double>(FLT_MAX);
  const float number_read = representable ? static_cast<float>(sign * magnitude) : 0.0f;
  const std::int32_t number_integer =
      (!representable || magnitude > largest_word_integer()) ? 0 : truncate_to_int32(number_read);

  if (plain) {
    real = number_read;
    integer = number_integer;
    if (!representable) n = UNUSABLE;
  } else {
    std::int32_t status = 0;
    float value = real;  // the field's previous value, for "@"
    evaluate_expression(number, length, value, status);
    if (status == 0) {
      real = value;
      integer = truncate_to_int32(value);
    } else {
      n = UNUSABLE;
      real = number_read;
      integer = number_integer;
    }
  }
  if (assign) store_user_variable(assign_name, real);
}
