// Stacked fraction cells of our texts in the plain form other programs read.
#include "engine/text/plain_fractions.h"

#include <cctype>

namespace {

constexpr std::size_t FRACTION_CELL = 4;

bool is_fraction_digit(char ch) { return std::isdigit(static_cast<unsigned char>(ch)) != 0; }

// Two characters of digits or blanks with a digit among them.
bool is_fraction_cell_part(std::string_view part) {
  bool digit = false;
  for (const char ch : part) {
    if (is_fraction_digit(ch))
      digit = true;
    else if (ch != ' ')
      return false;
  }
  return digit;
}

void append_fraction_digits(std::string& out, std::string_view part) {
  for (const char ch : part)
    if (ch != ' ') out += ch;
}

}  // namespace

std::size_t append_plain_fraction(std::string& out, std::string_view rest) {
  if (rest.size() < FRACTION_CELL || !is_fraction_cell_part(rest.substr(0, 2)) ||
      !is_fraction_cell_part(rest.substr(2, 2)))
    return 0;
  if (!out.empty() && is_fraction_digit(out.back())) out += ' ';
  append_fraction_digits(out, rest.substr(0, 2));
  out += '/';
  append_fraction_digits(out, rest.substr(2, 2));
  return FRACTION_CELL;
}
