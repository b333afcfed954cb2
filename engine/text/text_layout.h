// Text layout and measurement in the current font.
#pragma once

#include <cstdint>

// Lays out the text string of a text-bearing entity: from its real data
// (height, angle, ...) and integer data (count and characters) computes its
// box into box (4 reals).
void layout_text_string(const float* reals, float* box, const std::int32_t* ints);
