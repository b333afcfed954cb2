// Real-number text of the interchange writers: a single-precision real as
// the shortest decimal text that carries its 7 significant digits.
//
// flasc1            the DXF writer's form (no "0" before the point)
// format_iges_real  the IGES writer's form ("0" before the point below 1)
#pragma once

#include <cstdint>
#include <string>

// The result record: the character count (1-20), then the characters.
struct RealText {
  std::int32_t length = 0;
  char text[20] = {};
};

// flasc1, real to text: `value` rounded to 7 significant digits; a whole
// number ends with the point ("12."), a magnitude below 1 has no "0" before
// it (".5", "-.5"); magnitudes of 1e10 and above and non-zero ones below
// 0.0001 are written as a mantissa in [0.1, 1] with "E" and the exponent
// (".1234568E11", ".1234E-4"). NaN and infinities give "0.". Touches no
// shared words.
void flasc1(const float& value, RealText& result);
// flasc1's text of `value` into `text`, which has room for 20 characters:
// the count. The characters after it are left undefined (the digits are
// moved in words of a fixed width). For writers that take the text where
// it lies.
std::int32_t flasc1_chars(float value, char* text);
// format_iges_real: the same, with a "0" before the point when the
// magnitude is below 1 ("0.5", "0.1E-5").
void format_iges_real(const float& value, RealText& result);

// `value` rounded to 7 significant digits, ties to the even digit, as the
// double nearest that decimal: what the C library's "%.6E" edit read back
// by strtod gives, made without either for the usual magnitudes.
double real_to_seven_digits(float value);

// The texts of the two as strings.
std::string flasc1_text(float value);
std::string iges_real_text(float value);
