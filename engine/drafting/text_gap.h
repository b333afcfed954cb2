// Where the text of a dimension or label lies.
#pragma once

#include <cstdint>

// The text position of the drafting entity whose data are reals and ints
// (counts[0] integer and counts[1] real words), at the drafting angle the
// reals hold, into point (x, y).
void compute_text_gap_linear(const float* reals, const std::int32_t* ints, const std::int32_t counts[2],
                             float point[2]);
