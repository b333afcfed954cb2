// Rules of the projection along the work view's depth (projected_entities.cpp).
#pragma once

#include <cstdint>
#include <vector>

// The quadrant angles (multiples of a quarter turn) strictly inside the
// sweep from `start` to `end` radians, in increasing order; a full turn
// gives the three after its start. Touches no shared words.
std::vector<float> quadrant_angles(float start, float end);

// How the ends of the entity before (`previous`: start, end) meet `ends`:
// 2 for each of them on the new start, 1 for each on the new end, in x and y
// within 0.001. Touches no shared words.
std::int32_t end_match_count(const float previous[6], const float ends[6]);
