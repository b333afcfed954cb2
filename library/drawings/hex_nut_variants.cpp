// The nuts drawn as a hex nut with something added: the elastic lock nut
// (a collar on top), the flange nut (a flange under the hexagon), the
// slotted hex nut (three slots across the top) and the acorn nut (a dome
// and a blind hole).
//
// Sections: elastic lock nut; flange nut; slotted hex nut; acorn nut.
#include <algorithm>
#include <cmath>

#include "engine/construct/block_conreal.h"
#include "engine/store/saved_state.h"
#include "library/block_delcom.h"
#include "library/core/library_modals.h"
#include "library/core/part_entities.h"
#include "library/core/part_outlines.h"
#include "library/core/part_placement.h"
#include "library/drawings/nut_frame.h"

namespace nut_frame {

namespace {

// A conic of the side views: an ellipse of sizes a and b about (cx, cy)
// from start to end, its span 90-270 degrees, turned by `direction` (x, y).
void add_half_ellipse(std::int32_t& n, float cx, float cy, float a, float b, float start_x, float end_x,
                      float direction_x) {
  const float t0 = radians(90.0f), t1 = radians(270.0f);
  const float segments = count_conic_segments(a, b, t0, t1);
  DELCOM.work_ints[0] = 2;  // an ellipse
  DELCOM.work_ints[1] = segments > 0.0f && segments < 1.0e6f ? static_cast<std::int32_t>(segments) : 0;
  const float w[13] = {t0, t1, CONREAL.real_params[2], start_x, cy, end_x, cy, cx, cy, a, b, direction_x, 0.0f};
  std::copy(w, w + 13, DELCOM.work);
  add_to_part_list(n, store_part_conic());
}

}  // namespace

// ---- Elastic lock nut ---------------------------------------------------------------

void elastic_lock_nut(DrawnPart& d, std::int32_t view, const float* rec) {
  const float D = rec[0], Hh = rec[1], Fl = rec[2], Ht = rec[3], P = rec[4], Fp = rec[5];
  // The hexagon follows the lock nut's hex size, the collar the plain nut's.
  const float A = across_corners(Fl), r = (Ht - Hh) / 2.0f, e = Fp / 2.0f;
  const float x = part_x(), y = part_y();
  std::int32_t& n = d.n;
  if (view != 2) {
    add_hex_top_view(d, A, D, P, use_head_line_attrs);
    add_part_circle(n, x, y, D / 2.0f + P);
    return;
  }
  use_head_line_attrs();
  add_hex_body_lines(n, A, Hh);
  add_part_line(n, x - e + r, y + Ht, x + e - r, y + Ht);
  add_part_line(n, x - e, y + Hh, x - e, y + Ht - r);
  add_part_line(n, x + e, y + Hh, x + e, y + Ht - r);
  add_side_centre_line(n, y + Ht + P, y - P);
  use_head_line_attrs();
  add_part_arc_degrees(n, x - e + r, y + Ht - r, r, 90.0f, 180.0f);
  add_part_arc_degrees(n, x + e - r, y + Ht - r, r, 0.0f, 90.0f);
  add_hex_top_arcs(n, A, Hh);
  add_hex_bearing_arcs(n, A);
  add_nut_hole(n, D, P, Ht, 0.0f);
  d.offset_y = Ht;
}

// ---- Flange nut ---------------------------------------------------------------------

// The flange is 2 D across whatever the hex size; its rim is 0.1 T high and
// its conical top rises to 0.2 T at the hexagon.
void flange_nut(DrawnPart& d, std::int32_t view, const float* rec) {
  const float D = rec[0], F = rec[1], T = rec[2], P = rec[3];
  const float A = across_corners(F), x = part_x(), y = part_y();
  std::int32_t& n = d.n;
  if (view != 2) {
    if (add_top_centre_lines(n, 1.2f * D, 1.2f * D)) d.m = 2;
    use_heavy_object_line_attrs();
    draw_part_hexagon(n, A);
    use_head_line_attrs();
    add_part_circle(n, x, y, D);
    add_thread_circles(n, D, P, use_light_dash_line_attrs, use_head_line_attrs);
    return;
  }
  const float rim = 0.1f * T, cone = 0.2f * T, f = 0.375f * A;
  use_head_line_attrs();
  add_part_line(n, x - D, y, x + D, y);
  add_part_line(n, x - D, y + rim, x + D, y + rim);
  add_part_line(n, x - D, y, x - D, y + rim);
  add_part_line(n, x + D, y, x + D, y + rim);
  const float edge_top = y + T - A / 4.0f + 0.866f * A / 4.0f;
  for (const float e : {-A / 2.0f, -A / 4.0f, A / 4.0f, A / 2.0f}) add_part_line(n, x + e, y + cone, x + e, edge_top);
  add_part_line(n, x - f, y + T, x + f, y + T);
  add_side_centre_line(n, y + T + P, y - P);
  use_head_line_attrs();
  add_part_line(n, x - D, y + rim, x - A / 2.0f, y + cone);
  add_part_line(n, x + D, y + rim, x + A / 2.0f, y + cone);
  add_hex_top_arcs(n, A, T);
  // Where the hexagon's faces meet the flange's cone: highest, 0.28 T, at
  // the middle of each face, opening upwards like the top face's.
  const float up = 0.28f * T;
  add_part_arc_degrees(n, x - f, y - A / 4.0f + up, A / 4.0f, 60.0f, 120.0f);
  add_part_arc_degrees(n, x, y - A + up, A, 75.52f, 104.48f);
  add_part_arc_degrees(n, x + f, y - A / 4.0f + up, A / 4.0f, 60.0f, 120.0f);
  add_nut_hole(n, D, P, T, 0.0f);
  d.offset_y = T;
}

// ---- Slotted hex nut ----------------------------------------------------------------

void slotted_hex_nut(DrawnPart& d, std::int32_t view, const float* rec) {
  const float D = rec[0], F = rec[1], H = rec[2], P = rec[3], W = rec[4], U = rec[5];
  const float A = across_corners(F), s = W / 2.0f, x = part_x(), y = part_y();
  std::int32_t& n = d.n;
  if (view != 2) {
    // A slot edge runs from a flat (b from the axis) in to where the slot
    // meets the thread's core.
    const float b = 0.866f * A / 2.0f, r = D / 2.0f - P;
    const float L = r - 1.05f * s * std::tan(std::asin(s / r));
    if (add_top_centre_lines(n, 0.75f * A, 0.75f * A)) d.m = 2;
    use_head_line_attrs();
    draw_part_hexagon(n, A);
    for (const float turn : {0.0f, 60.0f, -60.0f}) {
      const std::int32_t first = n + 1;
      add_part_line(n, x - s, y - b, x - s, y - L);
      add_part_line(n, x + s, y - b, x + s, y - L);
      add_part_line(n, x - s, y + b, x - s, y + L);
      add_part_line(n, x + s, y + b, x + s, y + L);
      if (turn == 0.0f) continue;
      const float angle_scale[2] = {turn, 1.0f};
      for (std::int32_t k = first; k <= n; ++k) rotate_part_entity(k, angle_scale);
    }
    use_head_line_attrs();
    add_part_circle(n, x, y, b);
    add_thread_circles(n, D, P, use_light_dash_line_attrs, use_head_line_attrs);
    return;
  }
  // The slots turned by 60 degrees show half their width (q each side of
  // x0 -+ 0.375 A); the slot bottoms are rounded about ys.
  const float q = W / 4.0f, f = 0.375f * A, ys = y + U + s, c = corner_drop(A);
  use_head_line_attrs();
  add_part_line(n, x - f, y, x + f, y);
  for (const float e : {-A / 2.0f, -A / 4.0f, A / 4.0f, A / 2.0f}) add_part_line(n, x + e, y + c, x + e, y + H - c);
  add_part_line(n, x - f, y + H, x - s, y + H);
  add_part_line(n, x + s, y + H, x + f, y + H);
  for (const float e : {-f + q, -f - q, -s, s, f + q, f - q}) add_part_line(n, x + e, ys, x + e, y + H);
  add_side_centre_line(n, y + H + P, y - P);
  use_head_line_attrs();
  const float gap = (s / A) / CMDSTA.deg_to_rad;  // the middle slot's half width on the large arc, degrees
  add_part_arc_degrees(n, x - f, y + H - A / 4.0f, A / 4.0f, 60.0f, 120.0f);
  add_part_arc_degrees(n, x, y + H - A, A, 75.52f, 90.0f - gap);
  add_part_arc_degrees(n, x, y + H - A, A, 90.0f + gap, 104.48f);
  add_part_arc_degrees(n, x + f, y + H - A / 4.0f, A / 4.0f, 60.0f, 120.0f);
  add_hex_bearing_arcs(n, A);
  add_part_arc_degrees(n, x, ys, s, 180.0f, 360.0f);
  for (const float xc : {x - f, x + f}) add_half_ellipse(n, xc, ys, s, q, xc - q, xc + q, 1.0f);
  add_nut_hole(n, D, P, H, 0.0f);
  d.offset_y = H;
}

// ---- Acorn nut ----------------------------------------------------------------------

void acorn_nut(DrawnPart& d, std::int32_t view, const float* rec) {
  const float D = rec[0], F = rec[1], P = rec[3], Hh = rec[4], Hd = rec[5];
  const float A = across_corners(F), x = part_x(), y = part_y();
  std::int32_t& n = d.n;
  if (view != 2) {
    // The dome closes the hole: its core circle is hidden.
    add_hex_top_view(d, A, D, P, use_heavy_dash_line_attrs);
    return;
  }
  use_head_line_attrs();
  add_hex_body_lines(n, A, Hh);
  add_side_centre_line(n, y + Hh + P + D, y - P);
  use_head_line_attrs();
  add_hex_top_arcs(n, A, Hh);
  add_hex_bearing_arcs(n, A);
  add_half_ellipse(n, x, y + Hh, D, 0.75f * D, x - D / 2.0f, x + D / 2.0f, -1.0f);
  add_nut_hole(n, D, P, Hd, 0.0f);
  // The blind hole's drill point, from the record's pitch.
  if (SYSMOD.library_thread_form != 0) {
    if (SYSMOD.library_visibility > 0)
      use_light_dash_line_attrs();
    else
      use_light_object_line_attrs();
    const float yd = y + Hd + 2.0f * P, rd = D / 2.0f - P, tip = yd + 0.577f * D / 2.0f;
    const float bottom_right = SYSMOD.library_thread_form == 3 ? x + D / 2.0f - 0.866f * P / 2.0f : x + D / 2.0f;
    add_part_line(n, x - rd, yd, x, tip);
    add_part_line(n, x + rd, yd, x, tip);
    add_part_line(n, x - rd, yd, x + rd, yd);
    add_part_line(n, x - D / 2.0f, y + Hd, bottom_right, y + Hd);
    add_part_line(n, x - rd, yd, x - rd, y + Hd);
    add_part_line(n, x + rd, yd, x + rd, y + Hd);
  }
}

}  // namespace nut_frame
