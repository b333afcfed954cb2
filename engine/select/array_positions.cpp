// Element positions of rectangular and circular arrays.
#include "engine/select/array_positions.h"

#include <algorithm>
#include <cmath>

void array_element_offset(std::int32_t element, std::int32_t columns, float column_step, float row_step,
                          float sin_angle, float cos_angle, const float origin[3], float out[3]) {
  // A column count below 1 is taken as 1, so the division and remainder that follow never divide
  // by zero.
  const std::int32_t per_row = std::max(columns, 1);
  // Both are whole-number results before the cast: element 7 with 3 columns gives row 2, column 1.
  const auto row = static_cast<float>(element / per_row), column = static_cast<float>(element % per_row);
  const float d = row_step * row, e = column_step * column;
  out[0] = origin[0] - d * sin_angle + e * cos_angle;
  out[1] = origin[1] + d * cos_angle + e * sin_angle;
  out[2] = origin[2];
}

void circular_element_position(std::int32_t element, float start, float step, float radius, const float centre[3],
                               float out[3]) {
  // Numbers start at 1, so element 1 lies at `start` itself and element 3 two steps on.
  const float a = start + static_cast<float>(element - 1) * step;
  out[0] = centre[0] + radius * std::cos(a);
  out[1] = centre[1] + radius * std::sin(a);
  out[2] = centre[2];
}
