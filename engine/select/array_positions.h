// Where the elements of rectangular and circular arrays lie; the display
// pass and array explode both place elements by these.
#pragma once

#include <cstdint>

// Position of element `element` (index from 0, row by row) of a rectangular
// array of `columns` columns turned by the angle whose sine and cosine are
// given: column c = k mod columns, row r = k div columns, then
// (c x column_step, r x row_step) turned and added to the origin; z is the
// origin's. Touches no shared words.
void array_element_offset(std::int32_t element, std::int32_t columns, float column_step, float row_step,
                          float sin_angle, float cos_angle, const float origin[3], float out[3]);
// Position of element `element` (number from 1) of a circular array: at the
// angle start + (element - 1) x step on the circle of `radius` round the
// centre; z is the centre's. Angles in radians. Touches no shared words.
void circular_element_position(std::int32_t element, float start, float step, float radius, const float centre[3],
                               float out[3]);
