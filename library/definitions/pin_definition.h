// The pin definition's size rules: the size rows of keyed pin sizes and
// taper pin numbers.
#pragma once

#include <cstdint>

// The size row of a keyed pin size (inches) by its eighteen closed ranges,
// compared in single precision; where two ranges meet (0.10, 0.12, 0.15)
// the later one holds. 0 for a size in no range. Touches no shared words.
std::int32_t pin_size_row(float size);

// The size row of taper pin number `number`: 1-10 give rows 2-11, 0 the
// Specify row 1, anything else 0. Touches no shared words.
std::int32_t taper_pin_row(std::int32_t number);
