// The pipe fittings with a second axis: the 90 and 45 degree elbows and
// the tee. Orientation 2 (end 2, or the branch, to the right) is drawn by
// the mirrored pen.
//
// Sections: shared pieces; the 90 degree elbow; the 45 degree elbow; the
// tee.
#include <algorithm>

#include "engine/construct/block_conreal.h"
#include "library/block_delcom.h"
#include "library/core/library_modals.h"
#include "library/core/part_entities.h"
#include "library/drawings/pipe_drawing_kinds.h"
#include "library/drawings/pipe_pen.h"

namespace {

// ---- Shared pieces ------------------------------------------------------------------

void centre_line(PipePen& pen, float x1, float y1, float x2, float y2) {
  if (!centre_lines_wanted()) return;
  use_centerline_attrs();
  pen.line(x1, y1, x2, y2);
}

// A top view's side end (to the left): its hole when shown, turned into
// the horizontal and moved to the face at -reach.
void side_end_hole(PipePen& pen, const PipeEnd& k, std::int32_t flag, float e1, float reach) {
  if (flag != 0) return;
  const std::int32_t first = pen.tap_hole(k.D, k.p, k.e, e1);
  pen.turn(first, 90.0f, 0.0f, 0.0f);
  pen.move(first, k.e - reach, 0.0f);
}

// A top view's side end (to the left) beside the body circle of end 1:
// face at -reach, band from -centre to -centre + t, walls to the circle.
void side_end_outline(PipePen& pen, const PipeEnd& k, float centre, float reach) {
  use_body_line_attrs();
  pen.line(-reach, k.r, -reach, -k.r);
  pen.line(-centre + k.t, k.r, -centre + k.t, -k.r);
  pen.line(-centre, k.r, -centre + k.t, k.r);
  pen.line(-centre, -k.r, -centre + k.t, -k.r);
}
void side_end_walls(PipePen& pen, const PipeEnd& k1, const PipeEnd& k, float reach) {
  use_body_line_attrs();
  const float q = 0.35f * k1.B;
  pen.wall(-reach + k.t, k.r - k.c, 0, k1.r - k1.c, k1.r, -q, q);
  pen.wall(-reach + k.t, -k.r + k.c, 0, -k1.r + k1.c, k1.r, -q, -q);
}

// The end-1 face, band inner edge and band sides of a side view.
void top_band(PipePen& pen, const PipeEnd& k) {
  use_body_line_attrs();
  pen.line(-k.r, k.e, k.r, k.e);
  pen.line(-k.r, k.e - k.t, k.r, k.e - k.t);
  pen.pair_of_verticals(k.r, k.e, k.e - k.t);
}

// The side view's end to the left: band edges, face and band inner edge,
// the face at -reach about the level yc.
void left_band(PipePen& pen, const PipeEnd& k, float reach, float yc) {
  use_body_line_attrs();
  pen.line(-reach, yc + k.r, -reach + k.t, yc + k.r);
  pen.line(-reach, yc - k.r, -reach + k.t, yc - k.r);
  pen.line(-reach, yc + k.r, -reach, yc - k.r);
  pen.line(-reach + k.t, yc + k.r, -reach + k.t, yc - k.r);
}

// ---- The 90 degree elbow ------------------------------------------------------------

DrawnPart elbow_top(const PipeFitting& f, const PipeEnd& k1, const PipeEnd& k2, float centre, float reach) {
  DrawnPart d;
  PipePen pen(d.n, f.orientation == 2);
  centre_line(pen, 0.7f * k1.B, 0, -1.2f * reach, 0);
  centre_line(pen, 0, 0.7f * k1.B, 0, -0.7f * k1.B);
  side_end_hole(pen, k2, f.hidden[1], k1.e, reach);
  use_body_line_attrs();
  pen.circle(k1.r);
  side_end_outline(pen, k2, centre, reach);
  side_end_walls(pen, k1, k2, reach);
  if (f.hidden[0] == 0) pipe_thread_circles(pen, k1);
  d.offset_x = pen.mirrored() ? reach : -reach;
  return d;
}

}  // namespace

DrawnPart pipe_elbow_90(const PipeFitting& f) {
  const PipeEnd k1(f.rows[0]), k2(f.rows[1]);
  if (f.view != 2) return elbow_top(f, k1, k2, k1.A, k2.A);
  DrawnPart d;
  PipePen pen(d.n, f.orientation == 2);
  const float yC = k1.e - k1.A;
  centre_line(pen, 0, 1.5f * k1.e, 0, -k2.r);
  centre_line(pen, 0, yC, -1.2f * k2.A, yC);
  if (f.hidden[1] == 0) {
    const std::int32_t first = pen.tap_hole(k2.D, k2.p, k2.e, k1.e);
    pen.turn(first, 90.0f, 0.0f, yC);
    pen.move(first, k1.A - k2.A, 0.0f);
  }
  if (f.hidden[0] == 0) (void)pen.tap_hole(k1.D, k1.p, k1.e, k1.e);
  top_band(pen, k1);
  left_band(pen, k2, k2.A, yC);
  const float bend = k2.A - k2.t;
  pen.arc(-bend, k1.e - k1.t, bend - k1.r + k1.c, 270, 360);
  pen.arc(-bend, k1.e - k1.t, k1.r + bend - k1.c, 270, 360);
  d.offset_x = pen.mirrored() ? k2.A : -k2.A;
  d.offset_y = k1.e - k1.A;
  return d;
}

// ---- The 45 degree elbow ------------------------------------------------------------

DrawnPart pipe_elbow_45(const PipeFitting& f) {
  PipeEnd k1(f.rows[0]);
  const PipeEnd k2(f.rows[1]);
  k1.A = k1.A45;
  // End 2's centre to end along its 45 degree axis, in x and in y.
  const float a = 0.707f * k2.A45;
  if (f.view != 2) return elbow_top(f, k1, k2, a, a);
  DrawnPart d;
  PipePen pen(d.n, f.orientation == 2);
  const float yC = k1.e - k1.A;
  centre_line(pen, 0, 1.5f * k1.e, 0, -0.5f * k1.A);
  centre_line(pen, 0, yC, -1.2f * a, yC - 1.2f * a);
  if (f.hidden[1] == 0) {
    const std::int32_t first = pen.tap_hole(k2.D, k2.p, k2.e, k1.e);
    pen.turn(first, 135.0f, 0.0f, yC);
    pen.move(first, k1.A - 1.414f * a, k1.A - 1.414f * a);
  }
  if (f.hidden[0] == 0) (void)pen.tap_hole(k1.D, k1.p, k1.e, k1.e);
  top_band(pen, k1);
  // End 2's band at 45 degrees; F is the upper end of its face.
  const float h = 0.353f * k2.B, dt = 0.707f * k2.t, dB = 0.707f * k2.B;
  const float fx = -a - h, fy = yC - a + h;
  use_body_line_attrs();
  pen.line(fx, fy, fx + dt, fy + dt);
  pen.line(-a + h, yC - a - h, -a + h + dt, yC - a - h + dt);
  pen.line(fx, fy, fx + dB, fy - dB);
  pen.line(fx + dt, fy + dt, fx + dt + dB, fy + dt - dB);
  // The bend centre: the band's inner edge, extended, meets end 1's band
  // inner edge.
  const float lines[8] = {pen.x(fx + dt), pen.y(fy + dt),     pen.x(fx + dt + dB), pen.y(fy + dt - dB),
                          pen.x(-k2.r),   pen.y(k2.e - k2.t), pen.x(k2.r),         pen.y(k2.e - k2.t)};
  std::copy(lines, lines + 8, DELCOM.work);
  const float near[2] = {pen.x(fx + dt - k2.B), pen.y(-0.35f * k1.B)};
  float centre[2] = {0, 0};
  intersect_with_part_curve(near, PART_TWO_LINES, centre);
  // Back to offsets from the origin, unmirrored.
  const float xc = pen.mirrored() ? part_x() - centre[0] : centre[0] - part_x(), yc = centre[1] - part_y();
  pen.arc(xc, yc, (-k1.r + k1.c) - xc, 315, 360);
  pen.arc(xc, yc, (k1.r - k1.c) - xc, 315, 360);
  d.offset_x = pen.mirrored() ? a : -a;
  d.offset_y = k1.e - k1.A - a;
  return d;
}

// ---- The tee ------------------------------------------------------------------------

namespace {

// Orientation 3, top view: seen along the branch, the run left (end 2)
// and right (end 1).
DrawnPart tee_top_along_branch(const PipeFitting& f, const PipeEnd& k1, const PipeEnd& k2, const PipeEnd& k3) {
  DrawnPart d;
  PipePen left(d.n), right(d.n, true);
  centre_line(left, -0.7f * k1.B, 0, 0.7f * k1.B, 0);
  centre_line(left, 0, 0.7f * k1.B, 0, -0.7f * k1.B);
  side_end_hole(left, k2, f.hidden[1], k1.e, k2.A);
  side_end_hole(right, k1, f.hidden[0], k1.e, k1.A);
  use_body_line_attrs();
  left.circle(k1.r);
  side_end_outline(left, k2, k1.A, k2.A);
  side_end_outline(right, k1, k1.A, k1.A);
  side_end_walls(left, k1, k2, k2.A);
  side_end_walls(right, k1, k1, k1.A);
  if (f.hidden[2] == 0) pipe_thread_circles(left, k3);
  return d;
}

// Orientations 1 and 2, side view: the run vertical, the branch to the
// left; single-size symbols from end 1.
void tee_side_figure(PipePen& pen, const PipeFitting& f, const PipeEnd& k1, const PipeEnd& k2, const PipeEnd& k3) {
  const float e = k1.e, A = k1.A, r = k1.r, t = k1.t, c = k1.c, yC = e - A;
  centre_line(pen, 0, 1.5f * e, 0, -2.0f * A);
  centre_line(pen, 0, yC, -1.2f * A, yC);
  if (f.hidden[2] == 0) {
    const std::int32_t first = pen.tap_hole(k3.D, k3.p, k3.e, k1.e);
    pen.turn(first, 90.0f, 0.0f, yC);
    pen.move(first, k1.A - k3.A, 0.0f);
  }
  if (f.hidden[1] == 0) {
    const std::int32_t first = pen.tap_hole(k2.D, k2.p, k2.e, k1.e);
    pen.turn(first, 180.0f, 0.0f, yC);
    pen.move(first, 0.0f, k1.A - k2.A);
  }
  if (f.hidden[0] == 0) (void)pen.tap_hole(k1.D, k1.p, k1.e, k1.e);
  top_band(pen, k1);
  const float yb = e - 2.0f * A;
  pen.line(-r, yb, r, yb);
  pen.line(-r, yb + t, r, yb + t);
  pen.pair_of_verticals(r, yb, yb + t);
  left_band(pen, k1, A, yC);
  pen.line(r - c, e - t, r - c, yb + t);
  const float R = c + A - t - r;
  pen.arc(-A + t, e - t, R, 270, 360);
  pen.arc(-A + t, yb + t, R, 0, 90);
}

}  // namespace

DrawnPart pipe_tee(const PipeFitting& f) {
  const PipeEnd k1(f.rows[0]), k2(f.rows[1]), k3(f.rows[2]);
  const bool along_branch = f.orientation == 3;
  if (f.view != 2) {
    if (along_branch) return tee_top_along_branch(f, k1, k2, k3);
    // The 90 degree elbow's top view with the branch as its end 2; the
    // facing circles are end 1's.
    PipeFitting as_elbow = f;
    as_elbow.hidden = {f.hidden[0], f.hidden[2], 0};
    return elbow_top(as_elbow, k1, k3, k1.A, k3.A);
  }
  DrawnPart d;
  PipePen pen(d.n, f.orientation == 2);
  tee_side_figure(pen, f, k1, k2, k3);
  if (along_branch) {
    pen.turn(0, -90.0f, 0.0f, 0.0f);
    pen.move(0, k1.A - k1.e, k3.e - k3.A);
    return d;
  }
  d.offset_y = k1.e - (k1.A + k2.A);
  return d;
}
