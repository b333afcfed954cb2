// The pick preview: the entity nearest the pointer highlighted, with an
// arrow showing the direction a pick there would take (tangent arrow) or
// the curve's normal (double arrow).
#pragma once

#include <cstdint>

// The pick preview: how 1 follows the pointer, 2 removes it. The entity
// nearest the pointer is drawn highlighted; mode 2 marks where a pick there
// would start and which way it would run (marker 9 at the start, marker
// kind + 10 at the arrow's end), mode 3 draws the curve's direction both
// ways as an exclusive-or line. Everything is taken back by drawing it
// again. Reads ICNTL.pick_preview, EVTREC.last_pointer, VIEWST (window
// height, pixel-to-view scale, current and model views) and what
// pick_nearest_entity reads; CMDSTA.cursor_pixel and CMDSTA.pick_point_box
// are put back after the pick. Writes ENTHDR, CMDSTA.evaluation.
void preview_nearest_entity(std::int32_t how);

// What the line echo (mode 2) takes from the preview: the tangent arrow's
// start pixel (y upward) while one is shown, so that the line runs to where
// the pick would start; `tip`, when given, gets the pixel of the arrow's
// other end.
bool preview_arrow_start(std::int32_t pixel[2], std::int32_t* tip = nullptr);
// Whether the line echo may stay on the screen through a pointer move: the
// arrow is shown, its entity is still the nearest and its start has not
// moved, so erasing and drawing the line again would change nothing.
bool preview_holds_line_echo();
// The line echo was left on the screen (true) or drawn or erased (false).
void note_line_echo_held(bool held);
bool line_echo_held();
// Forgets the preview (a new window, a new drawing).
void reset_pick_preview();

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
