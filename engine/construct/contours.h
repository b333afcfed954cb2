// Contours: a freehand trace recorded point by point, thinned and kept as
// 2-D strings, and the splitting of long point lists into strings a record
// can hold.
#pragma once

#include <cstdint>
#include <vector>

// The most points one stored 2-D string of a trace or a conversion holds.
inline constexpr std::int32_t STRING_MOST_POINTS = 508;

// Thins a 2-D point list in place: x, y pairs from word `first` of `words`
// words in use. For each three consecutive points A, B, C, B goes when its
// distance from the line AC is at most 0.001 x |AC|, and the next point is
// tried against the same A; a kept B becomes the next A. The ends always
// stay. `words` is updated. One pass, linear in the points. Touches no
// shared words.
void remove_collinear_points(float* xy, std::int32_t& words, std::int32_t first);

// Splits a list of points (x, y pairs) into strings of at most 508 points,
// each after the first beginning with the last point of the one before; the
// points gathered after the last full string make the last string, so a
// list that ends with a full string leaves a last string of its carried
// point alone. An empty list gives none. Touches no shared words.
std::vector<std::vector<float>> split_into_strings(const std::vector<float>& xy);

// The strings a trace of `xy` (x, y pairs, the start first) is kept as:
// split as above, each thinned; with `closed` the start is appended to the
// last string when it has room. A piece of fewer than 2 points is not kept.
// Touches no shared words.
std::vector<std::vector<float>> contour_strings(std::vector<float> xy, bool closed);

// The real words of a 2-D string of `xy` at `depth` as a trace or a
// conversion of curves stores it: 1.0, the count, the depth, the pairs,
// then, with `extent_box`, the empty extent box 1e11, 1e11, -1e11, -1e11.
std::vector<float> point_string_reals(const std::vector<float>& xy, float depth, bool extent_box = true);

// Stores the 2-D string of `xy` (at least one point) at `depth` in the
// current view: subtype 1 when its first and last points coincide, 2
// otherwise, or `subtype` when that is not 0. Returns the new id. Writes
// what eu11 writes.
std::int32_t store_point_string(const std::vector<float>& xy, float depth, bool extent_box, std::int32_t subtype = 0);
