// What the library's part drawings share: the part they leave for the
// hand-over (count, entries kept unturned, the next part's offset), circles
// and arcs in degrees, the top view's centre lines, and the hand-over that
// finishes the part and shows it.
//
// Every drawing works about the part origin (x0, y0, z0) =
// CONREAL.real_params[0..2] in work-view coordinates and appends what it
// stores to the part list (IBCOM.words) from position 1 on.
#pragma once

#include <cstdint>

// A drawn part before its hand-over.
struct DrawnPart {
  std::int32_t n = 0;  // entities in the part list
  std::int32_t m = 0;  // the first m entries are scaled but not turned (the top view's centre lines)
  float offset_x = 0, offset_y = 0;  // the next part's offset from the origin
};

// The part origin's x and y.
float part_x();
float part_y();

// Degrees to radians by CMDSTA.deg_to_rad.
float radians(float degrees);

// An arc about (cx, cy) of radius r from a0 to a1 degrees, and a whole
// circle (0 to 360 degrees), added to the part list at n.
void add_part_arc_degrees(std::int32_t& n, float cx, float cy, float r, float a0, float a1);
void add_part_circle(std::int32_t& n, float cx, float cy, float r);

// Whether centre lines are drawn (DELCOM.no_centre_lines 0).
bool centre_lines_wanted();
// The two centre lines of a top view through the origin, in the centre-line
// class: first (x0 - kx, y0)-(x0 + kx, y0), then (x0, y0 - ky)-(x0, y0 +
// ky). Nothing when centre lines are off; true when they were drawn.
bool add_top_centre_lines(std::int32_t& n, float kx, float ky);
// The vertical centre line (x0, y_from)-(x0, y_to) of a side view in the
// centre-line class, when centre lines are on.
void add_side_centre_line(std::int32_t& n, float y_from, float y_to);

// The hand-over: DELCOM.place_angle from DELCOM.angle, DELCOM.part_scale
// 1.0, the part's default offset, finish_part_placement and the display of
// the part. Never returns.
[[noreturn]] void hand_over_part(DrawnPart part);
