// The straight pipe fittings: nipple, coupling, reducer and bushing, and
// the hand-over every pipe fitting drawing ends with.
//
// Sections: the nipple; the coupling; the reducer; the bushing; storing
// and handing over.
#include <algorithm>
#include <cmath>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_ibcom.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/saved_state.h"
#include "library/block_delcom.h"
#include "library/core/library_modals.h"
#include "library/core/part_entities.h"
#include "library/core/part_outlines.h"
#include "library/core/part_placement.h"
#include "library/drawings/pipe_drawing_kinds.h"
#include "library/drawings/pipe_drawings.h"
#include "library/drawings/pipe_pen.h"

namespace {

float hidden_length(std::int32_t flag, float e) { return flag == 1 ? e : 0.0f; }

// ---- The nipple ---------------------------------------------------------------------

DrawnPart nipple(const PipeFitting& f) {
  const PipeEnd k(f.rows[0]);
  const float L = f.length, e = k.e;
  DrawnPart d;
  PipePen pen(d.n);
  if (f.view != 2) {
    pipe_end_top_view(d, pen, k, k.w);
    return d;
  }
  add_side_centre_line(d.n, pen.y(1.2f * e), pen.y(-L + 0.8f * e));
  const std::int32_t first = pen.thread(k.D, k.p, k.Le, k.Le - e, k.Le, hidden_length(f.hidden[0], e));
  pen.turn(first, 180.0f, 0.0f, 0.0f);
  (void)pen.thread(k.D, k.p, k.Le, e - k.Le, L - k.Le, hidden_length(f.hidden[1], e));
  use_light_dash_line_attrs();
  const float top = f.hidden[0] == 1 ? 0.0f : e, bottom = f.hidden[1] == 1 ? 2.0f * e - L : e - L;
  pen.pair_of_verticals(k.D / 2.0f - k.w, top, bottom);
  d.offset_y = e - L;
  return d;
}

// ---- The coupling -------------------------------------------------------------------

// Two bands of width t at the faces yT and yB joined by the body at
// r - c, with the fillets between.
void coupling_body(PipePen& pen, const PipeEnd& k, float yT, float yB) {
  const float r = k.r, c = k.c, t = k.t;
  use_body_line_attrs();
  pen.line(-r, yT, r, yT);
  pen.line(-r, yB, r, yB);
  pen.line(-r, yT - t, r, yT - t);
  pen.line(-r, yB + t, r, yB + t);
  pen.pair_of_verticals(r, yT, yT - t);
  pen.pair_of_verticals(r, yB, yB + t);
  pen.pair_of_verticals(r - c, yT - t - c, yB + t + c);
  pen.arc(-r, yT - t - c, c, 0, 90);
  pen.arc(r, yT - t - c, c, 90, 180);
  pen.arc(-r, yB + t + c, c, 270, 360);
  pen.arc(r, yB + t + c, c, 180, 270);
}

DrawnPart coupling(const PipeFitting& f) {
  const PipeEnd k(f.rows[0]);
  const float e = k.e, Lc = k.Lc, yT = e, yB = e - Lc;
  DrawnPart d;
  PipePen pen(d.n);
  if (f.view != 2) {
    if (add_top_centre_lines(d.n, 0.75f * k.B, 0.75f * k.B)) d.m = 2;
    use_body_line_attrs();
    pen.circle(k.r);
    use_heavy_dash_line_attrs();
    pen.circle(0.45f * k.B);
    if (!(f.hidden[0] == 1 && f.hidden[1] == 1)) pipe_thread_circles(pen, k);
    return d;
  }
  add_side_centre_line(d.n, pen.y(2.0f * e), pen.y(-Lc));
  if (f.hidden[1] == 0) pen.turn(pen.tap_hole(k.D, k.p, e, e - Lc), 180.0f, 0.0f, yB);
  if (f.hidden[0] == 0) (void)pen.tap_hole(k.D, k.p, e, e);
  coupling_body(pen, k, yT, yB);
  d.offset_y = e - Lc;
  return d;
}

// ---- The reducer --------------------------------------------------------------------

// One side of the reducer's transition between the walls' ends (the
// mirrored pen draws the right side): arcs P and Q, their common tangent
// crossing between them from the tangent-line construction, and the arcs
// trimmed at the tangent points.
void reducer_transition(PipePen& pen, const PipeEnd& k1, const PipeEnd& k2, bool end1_larger, float ya, float yb) {
  use_body_line_attrs();
  if (end1_larger) {
    pen.arc(-0.25f * k1.B + k1.c, ya, 0.25f * k1.B, 180, 270);
    pen.arc(-0.75f * k2.B + k2.c, yb, 0.25f * k2.B, 0, 90);
  } else {
    pen.arc(-0.75f * k1.B + k1.c, ya, 0.25f * k1.B, 270, 360);
    pen.arc(-0.25f * k2.B + k2.c, yb, 0.25f * k2.B, 90, 180);
  }
  const std::int32_t p_at = pen.count() - 1, q_at = pen.count();
  const float xP = pen.x(end1_larger ? -0.25f * k1.B + k1.c : -0.75f * k1.B + k1.c), yP = pen.y(ya);
  // The construction overwrites the origin words: kept and put back.
  float kept[3];
  std::copy(CONREAL.real_params, CONREAL.real_params + 3, kept);
  CONWRK.subtype = 3;
  CONWRK.int_count = 2;
  CONWRK.int_params[0] = IBCOM.words[p_at - 1];
  CONWRK.int_params[1] = IBCOM.words[q_at - 1];
  const float picks[4] = {pen.x(-k1.r + k1.c), pen.y(ya), pen.x(-k2.r + k2.c), pen.y(yb)};
  std::copy(picks, picks + 4, CONREAL.real_params);
  run_tangent_line_engine();
  // The line comes back in model coordinates; the part is drawn in the
  // work view.
  float s[3], e[3];
  map16(CONREAL.real_params + 2, s);
  map16(CONREAL.real_params + 5, e);
  std::copy(kept, kept + 3, CONREAL.real_params);
  use_body_line_attrs();
  const float theta = std::atan(std::fabs(yP - s[1]) / std::fabs(s[0] - xP)) / CMDSTA.deg_to_rad;
  pen.raw_line(s[0], s[1], e[0], e[1]);
  if (end1_larger) {
    pen.set_arc_angle(p_at, true, 180.0f + theta);
    pen.set_arc_angle(q_at, true, theta);
  } else {
    pen.set_arc_angle(p_at, false, 360.0f - theta);
    pen.set_arc_angle(q_at, false, 180.0f - theta);
  }
}

DrawnPart reducer(const PipeFitting& f) {
  const PipeEnd k1(f.rows[0]), k2(f.rows[1]);
  const bool end1_larger = k1.D > k2.D;
  const PipeEnd& big = end1_larger ? k1 : k2;
  const PipeEnd& small = end1_larger ? k2 : k1;
  const float W = big.Lr, yT = k1.e, yB = k1.e - W;
  DrawnPart d;
  PipePen pen(d.n);
  if (f.view != 2) {
    if (add_top_centre_lines(d.n, 0.75f * big.B, 0.75f * big.B)) d.m = 2;
    const auto use_k = end1_larger ? use_heavy_dash_line_attrs : use_body_line_attrs;
    use_body_line_attrs();
    pen.circle(big.B / 2.0f);
    use_k();
    pen.circle(small.B / 2.0f);
    use_k();
    pen.circle(big.B / 2.0f - big.c);
    use_heavy_dash_line_attrs();
    pen.circle(small.B / 2.0f - big.c);
    if (!(f.hidden[0] == 1 && f.hidden[1] == 1)) pipe_thread_circles(pen, k1);
    return d;
  }
  add_side_centre_line(d.n, pen.y(2.0f * k1.e), pen.y(-W));
  if (f.hidden[1] == 0) pen.turn(pen.tap_hole(k2.D, k2.p, k2.e, k1.e - W), 180.0f, 0.0f, yB);
  if (f.hidden[0] == 0) (void)pen.tap_hole(k1.D, k1.p, k1.e, k1.e);
  use_body_line_attrs();
  pen.line(-k1.r, yT, k1.r, yT);
  pen.line(-k1.r, yT - k1.t, k1.r, yT - k1.t);
  pen.pair_of_verticals(k1.r, yT, yT - k1.t);
  pen.line(-k2.r, yB + k2.t, k2.r, yB + k2.t);
  pen.line(-k2.r, yB, k2.r, yB);
  pen.pair_of_verticals(k2.r, yB + k2.t, yB);
  // Below 1/2 inch the straight walls take half the band width.
  const float s1 = k1.N < 0.5f ? k1.t / 2.0f : k1.t, s2 = k2.N < 0.5f ? k2.t / 2.0f : k2.t;
  const float ya = yT - k1.t - s1, yb = yB + k2.t + s2;
  pen.line(-k1.r + k1.c, yT - k1.t, -k1.r + k1.c, ya);
  pen.line(-k2.r + k2.c, yB + k2.t, -k2.r + k2.c, yb);
  pen.line(k1.r - k1.c, yT - k1.t, k1.r - k1.c, ya);
  pen.line(k2.r - k2.c, yB + k2.t, k2.r - k2.c, yb);
  reducer_transition(pen, k1, k2, end1_larger, ya, yb);
  PipePen right(d.n, true);
  reducer_transition(right, k1, k2, end1_larger, ya, yb);
  d.offset_y = k1.e - W;
  return d;
}

// ---- The bushing --------------------------------------------------------------------

// The hexagonal head of width X across corners and height t standing on
// y1, seen across its corners, with its centre line.
void bushing_head(PipePen& pen, float X, float t, float y1) {
  use_head_line_attrs();
  pen.line(-0.375f * X, y1, 0.375f * X, y1);
  const float corner = 0.0335f * X;  // a corner edge's drop below a chamfered face
  for (const float x : {-0.5f, -0.25f, 0.25f, 0.5f}) pen.line(x * X, y1 + corner, x * X, y1 + t - corner);
  pen.line(-0.375f * X, y1 + t, 0.375f * X, y1 + t);
  use_centerline_attrs();
  pen.line(0, y1 + t, 0, y1);
  use_head_line_attrs();
  pen.arc(-0.375f * X, y1 + t - 0.25f * X, 0.25f * X, 60, 120);
  pen.arc(0, y1 + t - X, X, 75.52f, 104.48f);
  pen.arc(0.375f * X, y1 + t - 0.25f * X, 0.25f * X, 60, 120);
  pen.arc(-0.375f * X, y1 + 0.25f * X, 0.25f * X, 240, 300);
  pen.arc(0, y1 + X, X, 255.52f, 284.48f);
  pen.arc(0.375f * X, y1 + 0.25f * X, 0.25f * X, 240, 300);
}

DrawnPart bushing(const PipeFitting& f) {
  const PipeEnd k1(f.rows[0]), k2(f.rows[1]);
  const bool end1_larger = k1.D > k2.D;
  const PipeEnd& big = end1_larger ? k1 : k2;
  const PipeEnd& small = end1_larger ? k2 : k1;
  const std::int32_t big_flag = f.hidden[end1_larger ? 0 : 1], small_flag = f.hidden[end1_larger ? 1 : 0];
  const float X = big.X;
  DrawnPart d;
  PipePen pen(d.n);
  if (f.view != 2) {
    if (add_top_centre_lines(d.n, 0.75f * X, 0.75f * X)) d.m = 2;
    if (f.hidden[0] == 0) {
      end1_larger ? use_body_line_attrs() : use_heavy_dash_line_attrs();
      pen.circle(big.D / 2.0f);
      use_body_line_attrs();
      pen.circle(small.D / 2.0f - small.p);
    }
    use_light_dash_line_attrs();
    pen.circle(small.D / 2.0f);
    use_head_line_attrs();
    draw_part_hexagon(d.n, X);
    return d;
  }
  // Built with the male thread pointing down and the head above it.
  add_side_centre_line(d.n, pen.y(2.0f * big.e), pen.y(-big.Le));
  const float neck = big.Le + big.p;
  if (small_flag == 0) (void)pen.tap_hole(small.D, small.p, small.e, neck + big.t - big.e);
  (void)pen.thread(big.D, big.p, big.Le, neck - big.e, neck, hidden_length(big_flag, big.e));
  bushing_head(pen, X, big.t, -big.e + neck);
  if (end1_larger)
    pen.turn(0, 180.0f, 0.0f, 0.0f);
  else
    pen.move(0, 0.0f, big.e - neck - big.t + small.e);
  d.offset_y = k1.e - neck - big.t;
  return d;
}

}  // namespace

// ---- Storing and handing over ---------------------------------------------------------

DrawnPart store_pipe_fitting(const PipeFitting& f) {
  switch (f.kind) {
    case PipeKind::NIPPLE: return nipple(f);
    case PipeKind::COUPLING: return coupling(f);
    case PipeKind::REDUCER: return reducer(f);
    case PipeKind::BUSHING: return bushing(f);
    case PipeKind::ELBOW_90: return pipe_elbow_90(f);
    case PipeKind::ELBOW_45: return pipe_elbow_45(f);
    case PipeKind::TEE: return pipe_tee(f);
    case PipeKind::PLUG: return pipe_plug(f);
    case PipeKind::CAP: return pipe_cap(f);
  }
  return {};
}

void draw_pipe_fitting(const PipeFitting& f, float angle) {
  DrawnPart d = store_pipe_fitting(f);
  float offset[2] = {d.offset_x, d.offset_y};
  rotate_offset_about_part_origin(offset, angle * CMDSTA.deg_to_rad);
  DELCOM.default_offset_x = offset[0];
  DELCOM.default_offset_y = offset[1];
  DELCOM.place_angle = angle;
  DELCOM.part_scale = 1.0f;
  finish_part_placement(d.n, d.m);
  show_finished_part();
}
