// Trim/Extend Curves (link 80): the rules by which the command decides which
// end of a curve moves and how a 2-D string is broken, kept apart from the
// step machine so that they are tested without the store.
#pragma once

#include <cstdint>
#include <vector>

// Which point of a curve stands for the end that moves to the trim point.
enum class TrimReference {
  START,  // the start end moves
  END,  // the end end moves
  PICK,  // the pick position itself stands for it
};

// The end of a curve with range [s, e] that moves to the trim point X: X at
// the start or end point moves that end; otherwise, with t_p the pick's and
// t_x the trim point's parameter, the pick stands when they are equal (and,
// for two changed curves, when either lies outside the range), X before the
// start moves the start, X beyond the end the end, and X inside cuts off the
// part between the pick and X. Touches no shared words.
TrimReference trim_reference(float s, float e, float t_p, float t_x, bool x_at_start, bool x_at_end, bool both_changed);

// The parameter that stands for an end of a curve: the end itself for a
// line, else just inside it by the fraction f of the range. Touches no
// shared words.
float trim_end_parameter(float s, float e, bool at_end, bool is_line, float f);

// The end fraction: 0.01 over the zoom scale (at least 1). Touches no shared
// words.
float trim_end_fraction(float zoom_scale);

// The side flag of a cut between two boundaries at t1 and t2 on [s, e]: true
// (the first change moves the end) when the second crossing is nearer the
// end. Touches no shared words.
bool two_boundary_side(float t1, float t2, float e);

// The two pieces of a 2-D string of m points (x, y pairs) broken at
// parameter t (1 < t < m): the points up to the break and the point p, then
// p and the points after it. Empty pieces when t is not inside. Touches no
// shared words.
struct StringPieces {
  std::vector<float> first;  // x, y pairs
  std::vector<float> second;  // x, y pairs
};
StringPieces break_string_points(const std::vector<float>& xy, float t, const float p[2]);

// Whether X, on the line through P1 and P2, lies outside the segment: in the
// first coordinate in which the ends differ from X, both differences have
// the same sign. Touches no shared words.
bool beyond_segment(const float p1[3], const float p2[3], const float x[3]);

// The parameter of the point of curve `id` nearest p (current-view x, y),
// read afresh. Writes what evcxt writes.
float curve_parameter_near(std::int32_t id, const float p[2]);
