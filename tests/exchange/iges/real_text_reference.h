// The reference real-number text (the writers' text as it was made by
// the digit loop and the library's rounding), for comparisons.
#pragma once

#include <string>

namespace reference {

std::string flasc1_text(float value);
std::string iges_real_text(float value);
double real_to_seven_digits(float value);

}  // namespace reference
