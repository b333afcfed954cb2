// Stacked fraction cells of our texts in the plain form other programs read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Our texts hold a stacked fraction as a backslash and a four-character cell:
// numerator and denominator of two digits or blanks each ("2\ 516" is
// 2 5/16). When `rest`, the characters after a backslash, opens with such a
// cell, its plain form ("5/16", after a blank when `out` ends in a digit) is
// appended to `out` and the count of cell characters taken (4) returned;
// otherwise 0 and `out` is left as it was, so any other backslash stays as
// it stands. Touches no shared words.
std::size_t append_plain_fraction(std::string& out, std::string_view rest);
