// The pick preview: the entity nearest the pointer highlighted, with an
// arrow showing the direction a pick there would take (tangent arrow) or
// the curve's normal (double arrow).
#pragma once

#include <cstdint>

// The pick preview: how 1 follows the pointer, 2 removes it.
// Reads ICNTL.pick_preview, EVTREC.last_pointer.
void preview_nearest_entity(std::int32_t how);

// ---- The tangent arrow's geometry (no shared words) ----

// Where the tangent arrow starts on a curve: kind 0 at the chosen end point,
// 1 at a line's midpoint, 2-4 at a full circle's points at pi/2, pi and
// 3 pi/2, 5 at its centre. Points are view x, y.
enum ArrowKind : std::int32_t {
  ARROW_AT_END = 0,
  ARROW_ACROSS_MIDPOINT = 1,
  ARROW_UP = 2,
  ARROW_LEFT = 3,
  ARROW_DOWN = 4,
  ARROW_DIAGONAL = 5,
};

struct ArrowStart {
  std::int32_t kind = ARROW_AT_END;
  float point[2] = {0, 0};
};

// A line: its end point nearer the pointer (kind 0) unless the midpoint is
// nearer still (kind 1); a tie keeps the end point.
ArrowStart line_arrow_start(const float end[2], const float midpoint[2], const float pointer[2]);
// A full circle: the chosen end point, then the points at pi/2, pi, 3 pi/2
// and the centre, each taking over when it is nearer the pointer (a tie
// keeps the one before).
ArrowStart circle_arrow_start(const float end[2], const float centre[2], float radius, const float pointer[2]);

// The arrow's unit direction: kind 0 along `tangent` at parameter t,
// reversed when |t - r0| < |r1| - t (r0, r1 the curve's first two real data
// words); kind 1 the tangent turned a quarter turn to the left, reversed
// when the tangent's x is negative; kinds 2-5 up, left, down, up and right.
// A tangent of no length gives no direction (0, 0) for kinds 0 and 1.
void arrow_direction(std::int32_t kind, const float tangent[2], float t, float r0, float r1, float out[2]);
