// The bolt drawings with hex, square and round heads (hex, square head,
// flanged, ferry cap, carriage) and what every bolt drawing shares.
//
// Sections: shared pieces; hex; square head; flanged; ferry cap; carriage.
#include "library/drawings/bolt_drawings.h"

#include "engine/construct/block_conreal.h"
#include "engine/store/saved_state.h"
#include "library/block_delcom.h"
#include "library/core/library_modals.h"
#include "library/core/part_entities.h"
#include "library/core/part_outlines.h"
#include "library/core/part_placement.h"
#include "library/core/thread_drawing.h"

// ---- Shared pieces ----------------------------------------------------------------

namespace bolt_drawing {

float x0() { return CONREAL.real_params[0]; }
float y0() { return CONREAL.real_params[1]; }

void line(std::int32_t& n, float x1, float y1, float x2, float y2) { add_part_line(n, x1, y1, x2, y2); }

void arc(std::int32_t& n, float cx, float cy, float r, float a0, float a1) {
  add_part_arc(n, cx, cy, r, a0 * CMDSTA.deg_to_rad, a1 * CMDSTA.deg_to_rad);
}

void circle(std::int32_t& n, float r) { arc(n, x0(), y0(), r, 0.0f, 360.0f); }

bool top_centre_lines(std::int32_t& n, float c) {
  if (DELCOM.no_centre_lines != 0) return false;
  use_centerline_attrs();
  const float x = x0(), y = y0();
  line(n, x - c, y, x + c, y);
  line(n, x, y - c, x, y + c);
  return true;
}

void side_centre_line(std::int32_t& n, float y_top, float y_bottom) {
  if (DELCOM.no_centre_lines != 0) return;
  use_centerline_attrs();
  line(n, x0(), y_top, x0(), y_bottom);
}

void socket_top(std::int32_t& n, float s) {
  use_head_line_attrs();
  draw_part_hexagon(n, 1.154f * s);
  use_head_line_attrs();
}

void shank(std::int32_t& n, float D, float p, float TL, float yoff) { draw_threaded_shank(n, D, p, TL, yoff); }

float row_units(float value) { return SYSMOD.library_metric == 1 ? 25.4f * value : value; }

namespace {

[[noreturn]] void finish(std::int32_t n, std::int32_t m, float offset_y) {
  DELCOM.default_offset_x = 0.0f;
  DELCOM.default_offset_y = offset_y;
  DELCOM.place_angle = DELCOM.angle;
  DELCOM.part_scale = 1.0f;
  finish_part_placement(n, m);
  show_finished_part();
}

}  // namespace

void finish_top_view(std::int32_t n, bool centre_lines) { finish(n, centre_lines ? 2 : 0, 0.0f); }
void finish_side_view(std::int32_t n, float offset_y) { finish(n, 0, offset_y); }

}  // namespace bolt_drawing

using namespace bolt_drawing;

namespace {

// Across the corners of a hexagon F across its flats.
constexpr float CORNERS_PER_FLATS = 1.1547344f;

}  // namespace

// ---- Hex ------------------------------------------------------------------------

void draw_hex_bolt(std::int32_t view, const BoltParameters& p) {
  const float D = p[0], F = p[1], H = p[2], pitch = p[3], TL = p[4];
  const float W = CORNERS_PER_FLATS * F, h = W / 2.0f;
  const float x = x0(), y = y0(), L = DELCOM.length;
  std::int32_t n = 0;
  if (view != 2) {
    const bool lines = top_centre_lines(n, 0.75f * W);
    use_head_line_attrs();
    draw_part_hexagon(n, W);
    use_head_line_attrs();
    circle(n, 0.866f * h);
    finish_top_view(n, lines);
  }
  shank(n, D, pitch, TL, 0.0f);
  use_head_line_attrs();
  const float e = 0.25f * W, f = 0.866f * e, T = y + H - e + f, g = 0.375f * W;
  line(n, x - h, y, x + h, y);
  line(n, x - h, y, x - h, T);
  line(n, x - e, y, x - e, T);
  line(n, x + e, y, x + e, T);
  line(n, x + h, y, x + h, T);
  line(n, x - g, y + H, x + g, y + H);
  side_centre_line(n, y + H + D / 2.0f, y - L - D / 2.0f);
  use_head_line_attrs();
  arc(n, x - g, y + H - e, e, 60.0f, 120.0f);
  arc(n, x, y + H - W, W, 75.52f, 104.48f);
  arc(n, x + g, y + H - e, e, 60.0f, 120.0f);
  finish_side_view(n, pitch - L);
}

// ---- Square head ----------------------------------------------------------------

void draw_square_head_bolt(std::int32_t view, const BoltParameters& p) {
  const float D = p[0], F = p[1], H = p[2], pitch = p[3], TL = p[4];
  const float C = 1.4144272f * F, c = C / 2.0f, q = C / 4.0f;
  const float x = x0(), y = y0(), L = DELCOM.length;
  std::int32_t n = 0;
  if (view != 2) {
    const bool lines = top_centre_lines(n, 0.75f * C);
    use_head_line_attrs();
    draw_part_square(n, C);
    circle(n, 0.7072136f * c);
    finish_top_view(n, lines);
  }
  shank(n, D, pitch, TL, 0.0f);
  use_head_line_attrs();
  const float e = c - H, f = 0.866f * c;
  line(n, x - c, y, x + c, y);
  line(n, x - c, y, x - c, y - e + f);
  line(n, x, y, x, y - e + f);
  line(n, x + c, y, x + c, y - e + f);
  line(n, x - q, y + H, x + q, y + H);
  side_centre_line(n, y + H + D / 2.0f, y - L - D / 2.0f);
  use_head_line_attrs();
  arc(n, x - q, y - e, c, 60.0f, 120.0f);
  arc(n, x + q, y - e, c, 60.0f, 120.0f);
  finish_side_view(n, pitch - L);
}

// ---- Flanged --------------------------------------------------------------------

void draw_flanged_bolt(std::int32_t view, const BoltParameters& p) {
  const float D = p[0], F = p[1], H = p[2], pitch = p[3], TL = p[4];
  const float W = CORNERS_PER_FLATS * F, h = W / 2.0f, e = 0.25f * W, f = 0.866f * e, g = 0.375f * W;
  const float x = x0(), y = y0(), L = DELCOM.length;
  const float T = y + H - e + f;
  std::int32_t n = 0;
  if (view != 2) {
    const bool lines = top_centre_lines(n, 1.25f * D);
    use_head_line_attrs();
    draw_part_hexagon(n, W);
    draw_part_hexagon(n, 0.9f * W);
    use_head_line_attrs();
    circle(n, D);
    finish_top_view(n, lines);
  }
  shank(n, D, pitch, TL, 0.0f);
  use_head_line_attrs();
  const float a = 0.1f * H, k = 0.2f * H;
  line(n, x - D, y, x + D, y);
  line(n, x - D, y + a, x + D, y + a);
  line(n, x - D, y, x - D, y + a);
  line(n, x + D, y, x + D, y + a);
  line(n, x - h, y + k, x - h, T);
  line(n, x - e, y + k, x - e, T);
  line(n, x + e, y + k, x + e, T);
  line(n, x + h, y + k, x + h, T);
  line(n, x - g, y + H, x + g, y + H);
  use_light_dash_line_attrs();
  const float t = T + 0.01f * H, m = 0.05f * W;
  line(n, x - h + m, t, x - h + m, t - m);
  line(n, x + h - m, t, x + h - m, t - m);
  line(n, x - h + m, t - m, x + h - m, t - m);
  side_centre_line(n, y + H + D / 2.0f, y - L - D / 2.0f);
  use_head_line_attrs();
  line(n, x - D, y + a, x - h, y + k);
  line(n, x + D, y + a, x + h, y + k);
  arc(n, x - g, y + H - e, e, 60.0f, 120.0f);
  arc(n, x, y + H - W, W, 75.0f, 105.0f);
  arc(n, x + g, y + H - e, e, 60.0f, 120.0f);
  const float r = 0.28f * H;
  arc(n, x - g, y - e + r, e, 60.0f, 120.0f);
  arc(n, x, y - W + r, W, 75.52f, 104.48f);
  arc(n, x + g, y - e + r, e, 60.0f, 120.0f);
  finish_side_view(n, pitch - L);
}

// ---- Ferry cap ------------------------------------------------------------------

void draw_ferry_cap_bolt(std::int32_t view, const BoltParameters& p) {
  const float D = p[0], t = p[1], pitch = p[2], TL = p[3];
  const float a = 0.75f * D, W = CORNERS_PER_FLATS * D;
  const float x = x0(), y = y0(), L = DELCOM.length;
  std::int32_t n = 0;
  if (view != 2) {
    // A twelve-point head: two hexagons 30 degrees apart.
    const bool lines = top_centre_lines(n, 1.25f * D);
    use_head_line_attrs();
    const std::int32_t first = n + 1;
    draw_part_hexagon(n, W);
    const float turn[2] = {30.0f, 1.0f};
    for (std::int32_t k = first; k <= n; ++k) rotate_part_entity(k, turn);
    draw_part_hexagon(n, W);
    use_head_line_attrs();
    circle(n, D);
    circle(n, a);
    finish_top_view(n, lines);
  }
  shank(n, D, pitch, TL, 0.0f);
  use_head_line_attrs();
  const float s = 0.56f * D, u = 1.25f * t, v = 0.55f * D, w = 0.4f * D, z = 0.6f * D;
  const float q = 0.12f * D, r = 0.3f * D, o = 0.5f * D, m = 0.57f * D;
  const float Yu = y + u, Yv = y + u + v, Yz = y + u + z, Yn = y + u + m;
  // The flange.
  line(n, x - a, y, x + a, y);
  line(n, x - a, y, x - a, y + t);
  line(n, x + a, y, x + a, y + t);
  line(n, x - a, y + t, x + a, y + t);
  // The transition to the cap.
  line(n, x - s, Yu, x + s, Yu);
  line(n, x - a, y + t, x - s, Yu);
  line(n, x + a, y + t, x + s, Yu);
  // The cap's outline.
  line(n, x - s, Yu, x - s, Yv);
  line(n, x + s, Yu, x + s, Yv);
  line(n, x - s, Yv, x - w, Yz);
  line(n, x + s, Yv, x + w, Yz);
  line(n, x - w, Yz, x + w, Yz);
  // The points of the twelve-point cap.
  line(n, x, Yv, x, Yu);
  line(n, x - q, Yz, x - q, Yu);
  line(n, x, Yv, x - q, Yz);
  line(n, x + q, Yz, x + q, Yu);
  line(n, x, Yv, x + q, Yz);
  line(n, x - r, Yv, x - r, Yu);
  line(n, x - q, Yz, x - r, Yv);
  line(n, x + r, Yv, x + r, Yu);
  line(n, x + q, Yz, x + r, Yv);
  line(n, x - w, Yz, x - w, Yu);
  line(n, x - r, Yv, x - w, Yz);
  line(n, x + w, Yz, x + w, Yu);
  line(n, x + r, Yv, x + w, Yz);
  line(n, x - o, Yn, x - o, Yu);
  line(n, x + o, Yn, x + o, Yu);
  side_centre_line(n, y + 1.5f * D, y - L - D / 2.0f);
  finish_side_view(n, pitch - L);
}

// ---- Carriage -------------------------------------------------------------------

void draw_carriage_bolt(std::int32_t view, const BoltParameters& p) {
  const float D = p[0], pitch = p[1], TL = p[2];
  // The head's radius is 0.03 inch more than the body size.
  const float R = D + row_units(0.03f);
  const float x = x0(), y = y0(), L = DELCOM.length;
  std::int32_t n = 0;
  if (view != 2) {
    const bool lines = top_centre_lines(n, 1.25f * D);
    use_head_line_attrs();
    circle(n, R);
    use_light_dash_line_attrs();
    draw_part_square(n, D);  // the square neck, hidden
    finish_top_view(n, lines);
  }
  use_head_line_attrs();
  line(n, x - R, y, x + R, y);
  side_centre_line(n, y + D, y - L - D / 2.0f);
  use_head_line_attrs();
  arc(n, x, y - R, 1.414f * R, 45.0f, 135.0f);  // the dome
  use_body_line_attrs();
  draw_prism_side_view(n, CORNERS_PER_FLATS * D, D / 2.0f, 0.0f);  // the square neck below the head
  // The shank from the foot of the neck down to y0 - L.
  DELCOM.length = L - D / 2.0f;
  shank(n, D, pitch, TL, -D / 2.0f);
  DELCOM.length = L;
  finish_side_view(n, pitch - (L - D / 2.0f));
}
