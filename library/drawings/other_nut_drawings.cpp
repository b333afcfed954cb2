// The nuts that are not hexagonal: the wing nut (a round hub with two
// wings), the square nut (chamfered on top) and the press-in nut (a collar
// head on the sheet and a clinch shank in its hole).
//
// Sections: wing nut; square nut; press-in nut.
#include <cmath>

#include "engine/construct/block_conreal.h"
#include "engine/store/saved_state.h"
#include "library/core/library_modals.h"
#include "library/core/part_entities.h"
#include "library/core/part_outlines.h"
#include "library/drawings/nut_frame.h"

namespace nut_frame {

// ---- Wing nut -----------------------------------------------------------------------

// The wings lie along the x axis in the top view and stand left and right
// of the hub in the side view.
void wing_nut(DrawnPart& d, std::int32_t view, const float* rec) {
  const float WW = rec[0], D = rec[1], WH = rec[2], HD = rec[3], HH = rec[4], P = rec[5];
  const float x = part_x(), y = part_y();
  std::int32_t& n = d.n;
  if (view != 2) {
    if (add_top_centre_lines(n, 0.75f * WW, 0.75f * HD)) d.m = 2;
    // t: half a wing's thickness seen from above; its edges meet the hub
    // circle at beta.
    const float t = 0.1667f * WH, beta = std::asin(t / (HD / 2.0f)) / CMDSTA.deg_to_rad;
    const float xr = (HD / 2.0f) * std::cos(radians(beta)), tip = WW / 2.0f - t;
    use_head_line_attrs();
    add_part_line(n, x - xr, y - t, x - tip, y - t);
    add_part_line(n, x - xr, y + t, x - tip, y + t);
    add_part_line(n, x + xr, y - t, x + tip, y - t);
    add_part_line(n, x + xr, y + t, x + tip, y + t);
    add_part_arc_degrees(n, x, y, HD / 2.0f, beta, 180.0f - beta);
    add_part_arc_degrees(n, x, y, HD / 2.0f, 180.0f + beta, 360.0f - beta);
    add_part_circle(n, x, y, 0.37f * HD);
    add_thread_circles(n, D, P, use_heavy_dash_line_attrs, use_head_line_attrs);
    add_part_arc_degrees(n, x - tip, y, t, 90.0f, 270.0f);
    add_part_arc_degrees(n, x - 0.3f * WW, y, t, -90.0f, 90.0f);
    add_part_arc_degrees(n, x + tip, y, t, -90.0f, 90.0f);
    add_part_arc_degrees(n, x + 0.3f * WW, y, t, 90.0f, 270.0f);
    return;
  }
  // q: a quarter of the hub; c: the wing edges' radius. The lower wing
  // edges rise at 60 degrees from the roots, the inner ones at 75 degrees
  // from the hub's top corners (1.732 = tan 60, 3.73 = tan 75; 0.966 and
  // 0.258 are cos and sin 15).
  const float q = HD / 4.0f, c = q / 2.0f, a = 0.866f * q, e = 0.866f * c;
  const float u = WW / 2.0f - c + e, v = 1.732f * (u - a - 2.0f * q), h = WH - c;
  const float w = 0.37f * HD + (h - HH) / 3.73f, top = 0.37f * HD;
  add_side_centre_line(n, y - D / 2.0f, y + WH);
  use_head_line_attrs();
  add_part_line(n, x - HD / 2.0f, y, x + HD / 2.0f, y);
  add_part_line(n, x - HD / 2.0f, y + 0.2f * HH, x + HD / 2.0f, y + 0.2f * HH);
  add_part_line(n, x - top, y + HH, x + top, y + HH);
  add_part_line(n, x - HD / 2.0f, y, x - HD / 2.0f, y + 0.2f * HH);
  add_part_line(n, x + HD / 2.0f, y, x + HD / 2.0f, y + 0.2f * HH);
  add_part_line(n, x - HD / 2.0f, y + 0.2f * HH, x - top, y + HH);
  add_part_line(n, x + HD / 2.0f, y + 0.2f * HH, x + top, y + HH);
  add_part_line(n, x - 2.0f * q - a, y + c, x - u, y + v);
  add_part_line(n, x + 2.0f * q + a, y + c, x + u, y + v);
  add_part_line(n, x + top, y + HH, x + w, y + h);
  add_part_line(n, x - top, y + HH, x - w, y + h);
  add_part_arc_degrees(n, x - 2.0f * q, y + q, q, 210.0f, 270.0f);
  add_part_arc_degrees(n, x + 2.0f * q, y + q, q, 270.0f, 330.0f);
  // The wing tips (T) and the inner top corners (I), left and right.
  const float tl_x = x - u + e, tr_x = x + u - e, t_y = y + v + c / 2.0f;
  const float il_x = x - w - 0.966f * c, ir_x = x + w + 0.966f * c, i_y = y + h - 0.258f * c;
  const float alpha = std::atan((i_y - t_y) / (tr_x - ir_x)) / CMDSTA.deg_to_rad;
  add_part_arc_degrees(n, tl_x, t_y, c, 180.0f - alpha, 210.0f);
  add_part_arc_degrees(n, tr_x, t_y, c, -30.0f, alpha);
  add_part_arc_degrees(n, il_x, i_y, c, 15.0f, 180.0f - alpha);
  add_part_arc_degrees(n, ir_x, i_y, c, alpha, 165.0f);
  // The top wing edges join the arcs' ends.
  const float dx = c * std::cos(radians(alpha)), dy = c * std::sin(radians(alpha));
  add_part_line(n, tl_x - dx, t_y + dy, il_x - dx, i_y + dy);
  add_part_line(n, tr_x + dx, t_y + dy, ir_x + dx, i_y + dy);
  add_nut_hole(n, D, P, HH, 0.0f);
}

// ---- Square nut ---------------------------------------------------------------------

// The square stands on a corner in the top view, so the side view looks
// across two corners; w is the width across them.
void square_nut(DrawnPart& d, std::int32_t view, const float* rec) {
  const float D = rec[0], S = rec[1], H = rec[2], P = rec[3];
  const float w = S / 0.707f, x = part_x(), y = part_y();
  std::int32_t& n = d.n;
  if (view != 2) {
    if (add_top_centre_lines(n, 0.75f * w, 0.75f * w)) d.m = 2;
    use_head_line_attrs();
    draw_part_square(n, w);
    add_part_circle(n, x, y, (w / 2.0f) / 1.414f);
    add_thread_circles(n, D, P, use_light_dash_line_attrs, use_heavy_object_line_attrs);
    return;
  }
  use_head_line_attrs();
  add_part_line(n, x - w / 2.0f, y, x + w / 2.0f, y);
  const float edge_top = y + H - (w / 2.0f) * (1.0f - 0.866f);
  for (const float e : {-w / 2.0f, 0.0f, w / 2.0f}) add_part_line(n, x + e, y, x + e, edge_top);
  add_part_line(n, x - w / 4.0f, y + H, x + w / 4.0f, y + H);
  add_side_centre_line(n, y + H + P, y - P);
  use_head_line_attrs();
  add_part_arc_degrees(n, x - w / 4.0f, y + H - w / 2.0f, w / 2.0f, 60.0f, 120.0f);
  add_part_arc_degrees(n, x + w / 4.0f, y + H - w / 2.0f, w / 2.0f, 60.0f, 120.0f);
  add_nut_hole(n, D, P, H, 0.0f);
  d.offset_y = H;
}

// ---- Press-in nut -------------------------------------------------------------------

// The origin lies on the sheet: the head stands above y0, the shank goes
// down into the sheet; k is the head's chamfer.
void press_in_nut(DrawnPart& d, std::int32_t view, const float* rec) {
  const float D = rec[0], Dh = rec[1], Hh = rec[2], Ds = rec[3], Lc = rec[4], P = rec[5];
  const float k = 0.05f * Dh, x = part_x(), y = part_y();
  std::int32_t& n = d.n;
  if (view != 2) {
    add_top_centre_lines(n, 0.75f * Dh, 0.75f * Dh);
    use_head_line_attrs();
    add_part_circle(n, x, y, Dh / 2.0f);
    add_part_circle(n, x, y, Dh / 2.0f - k);
    add_thread_circles(n, D, P, use_light_dash_line_attrs, use_heavy_object_line_attrs);
    // The first two entries stay unturned, centre lines or not.
    d.m = 2;
    d.offset_y = -Hh;
    return;
  }
  add_side_centre_line(n, y + Hh + 2.0f * P, y - Lc - 2.0f * P);
  const float h = Dh / 2.0f;
  use_head_line_attrs();
  add_part_line(n, x - h, y, x + h, y);
  add_part_line(n, x - h, y, x - h, y + Hh - k);
  add_part_line(n, x + h, y, x + h, y + Hh - k);
  add_part_line(n, x - h, y + Hh - k, x - h + k, y + Hh);
  add_part_line(n, x + h, y + Hh - k, x + h - k, y + Hh);
  add_part_line(n, x - h + k, y + Hh, x + h - k, y + Hh);
  if (SYSMOD.library_visibility == 3) {
    // Head only: no shank, and the hole through the head alone.
    add_nut_hole(n, D, P, Hh, 0.0f);
  } else {
    const float s = Ds / 2.0f, groove = y - 0.3f * Lc, end = y - Lc;
    use_body_line_attrs();
    add_part_line(n, x - s, y, x - s, groove);
    add_part_line(n, x + s, y, x + s, groove);
    add_part_line(n, x - s, groove, x + s, groove);
    add_part_line(n, x - s + 0.1f * Ds, groove, x - s, end);
    add_part_line(n, x + s - 0.1f * Ds, groove, x + s, end);
    add_part_line(n, x - s, end, x + s, end);
    add_nut_hole(n, D, P, Hh + Lc, -Lc);
  }
  d.offset_y = Hh;
}

}  // namespace nut_frame
