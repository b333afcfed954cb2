// The bolt drawings: one routine per bolt kind that draws one size of the
// bolt, in top view (looking at the head) or side view (head, shank and
// thread), around the part origin (x0, y0, z0) = CONREAL.real_params[0..2],
// into the part list, and finishes the part. The side view puts the
// bearing face of the head on y0, the head above it and the shank below it
// down to y0 - L, L the working length DELCOM.length (measured from the
// top face for the socket flat head).
//
// Each routine takes the view (2 the side view, any other the top view) and
// the parameter block, in the units of the size row, in the order its
// comment gives; it reads DELCOM.length, DELCOM.angle (the placement
// angle), DELCOM.no_centre_lines, the library modals (thread form,
// visibility, line classes, metric sizes) and never returns: the part is
// finished and shown, and link 87 comes back at the library state.
#pragma once

#include <array>
#include <cstdint>

// Up to seven dimensions of one bolt size.
using BoltParameters = std::array<float, 7>;

// ---- Hex, square and round heads ----------------------------------------------

// D, F (head across flats), H (head height), p (pitch), TL (thread length).
[[noreturn]] void draw_hex_bolt(std::int32_t view, const BoltParameters& p);
// D, F, H, p, TL.
[[noreturn]] void draw_square_head_bolt(std::int32_t view, const BoltParameters& p);
// D, F, H, p, TL.
[[noreturn]] void draw_flanged_bolt(std::int32_t view, const BoltParameters& p);
// D, t (flange thickness), p, TL.
[[noreturn]] void draw_ferry_cap_bolt(std::int32_t view, const BoltParameters& p);
// D, p, TL.
[[noreturn]] void draw_carriage_bolt(std::int32_t view, const BoltParameters& p);

// ---- Socket heads ---------------------------------------------------------------

// D, p, s (key size), TL.
[[noreturn]] void draw_socket_head_bolt(std::int32_t view, const BoltParameters& p);
// D, A (head diameter), p, s, TL.
[[noreturn]] void draw_socket_flat_head_bolt(std::int32_t view, const BoltParameters& p);
// D, A, H (head height), p, TL, s.
[[noreturn]] void draw_socket_button_head_bolt(std::int32_t view, const BoltParameters& p);
// D (shoulder diameter), A, H, T (length of the threaded end), d (its
// diameter), s, p.
[[noreturn]] void draw_socket_shoulder_bolt(std::int32_t view, const BoltParameters& p);

// The dome of a button head of body size D, head diameter A, head height H
// and pitch p: radius 0.55 A about (x0, y0 - centre_drop); the two arcs
// run from 90 degrees + alpha to 180 degrees - beta and from beta to 90
// degrees - alpha (radians). `defined` is false when an arc sine's argument
// leaves -1 to 1 (custom sizes only): such a head cannot be drawn. Touches
// no shared words.
struct ButtonHeadDome {
  float radius;
  float centre_drop;
  float alpha;
  float beta;
  bool defined;
};
ButtonHeadDome button_head_dome(float D, float A, float H, float p);

// ---- What the bolt drawings share ------------------------------------------------

namespace bolt_drawing {

// The part origin.
float x0();
float y0();
// A line (x1, y1)-(x2, y2); an arc about (cx, cy) of radius r from a0 to a1
// degrees; a full circle.
void line(std::int32_t& n, float x1, float y1, float x2, float y2);
void arc(std::int32_t& n, float cx, float cy, float r, float a0, float a1);
void circle(std::int32_t& n, float r);
// The top view's horizontal and vertical centre lines, c each side of the
// origin, when the centre-line modal is on; whether they were drawn.
bool top_centre_lines(std::int32_t& n, float c);
// The side view's centre line x = x0 from y_top to y_bottom, when the
// centre-line modal is on.
void side_centre_line(std::int32_t& n, float y_top, float y_bottom);
// The head class, the socket hexagon of key size s, the head class again:
// how every socket top view begins after its centre lines.
void socket_top(std::int32_t& n, float s);
// The shank from y0 + yoff over the working length: copies of D and p.
void shank(std::int32_t& n, float D, float p, float TL, float yoff);
// A length of `value` inches in the units of the size rows (25.4 times for
// metric sizes).
float row_units(float value);

// Finishes a top view (its centre lines unturned when drawn) or a side view
// (the next part's Offset y given): the placement angle and scale set, the
// part finished and shown.
[[noreturn]] void finish_top_view(std::int32_t n, bool centre_lines);
[[noreturn]] void finish_side_view(std::int32_t n, float offset_y);

}  // namespace bolt_drawing
