// Intersections of two picked curves: closed forms, alternating projection and gm02b.
//
// Sections: closed forms; alternating projection; the pair code of two curves;
// the line command's intersection point; the solver and gm02b.
#include "engine/geom/curve_intersections.h"

#include <cmath>

#include "engine/exec/block_icntl.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/nearest_point.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/segment_intersections.h"
#include "engine/geom/turn_tests.h"
#include "engine/geom/vector_math.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

constexpr std::int32_t kCycles = 50;
constexpr double kIterationTolerance = 1e-5;
constexpr double kConcentric = 1e-5;
// Feet this close make an intersection: the foot searches resolve a foot to
// some 5e-5 along the curve.
constexpr double kFeetMeet = 1e-4;

CurveKind kind_of_type(std::int32_t type) {
  switch (type) {
    case TYPE_LINE: return KIND_LINE;
    case TYPE_ARC: return KIND_ARC;
    case TYPE_CONIC: return KIND_CONIC;
    case TYPE_PLANAR_SPLINE: return KIND_PLANAR_SPLINE;
    case TYPE_2D_STRING: return KIND_2D_STRING;
    case TYPE_3D_SPLINE: return KIND_3D_SPLINE;
    default: return KIND_OTHER;
  }
}

// ---- Closed forms ----------------------------------------------------------------------

void round_out(const double p[2], float out[2]) {
  out[0] = static_cast<float>(p[0]);
  out[1] = static_cast<float>(p[1]);
}

// A circle (cx, cy, r) on a line parallel to an axis: at = the line's
// other coordinate. The points (free, at) or (at, free), + root first; the
// count of points found, one for a touch, none for a miss.
int axis_line_points(double at, double c_at, double c_free, double r, bool horizontal, double pts[4]) {
  const double q = r * r - (at - c_at) * (at - c_at);
  if (q < 0.0) return 0;
  const double s = q <= 1e-10 ? 0.0 : std::sqrt(q);
  const double free[2] = {c_free + s, c_free - s};
  for (int i = 0; i < 2; ++i) {
    pts[2 * i] = horizontal ? free[i] : at;
    pts[2 * i + 1] = horizontal ? at : free[i];
  }
  return q <= 1e-10 ? 1 : 2;
}

// Line (reals 0-3, given by its ends) and circle (reals 4-6), in double
// precision.
void line_and_circle(const float data[8], const float pick[2], std::int32_t& status, float out[2]) {
  const double x1 = data[0], y1 = data[1], x2 = data[2], y2 = data[3];
  const double cx = data[4], cy = data[5], r = data[6];
  double pts[4];
  int found = 0;  // 0 a miss, 1 a touching point, 2 two points
  if (std::fabs(y2 - y1) < 1e-5) {
    found = axis_line_points((y1 + y2) / 2.0, cy, cx, r, true, pts);
  } else if (std::fabs(x2 - x1) < 1e-5) {
    found = axis_line_points((x1 + x2) / 2.0, cx, cy, r, false, pts);
  } else {
    const double m = (y2 - y1) / (x2 - x1);
    const double b = y1 - m * x1;
    const double qa = 1.0 + m * m;
    const double qb = 2.0 * (m * (b - cy) - cx);
    const double qc = cx * cx + (b - cy) * (b - cy) - r * r;
    const double disc = qb * qb - 4.0 * qa * qc;
    if (disc >= 0.0) {
      const double q = disc / (4.0 * qa * qa);
      const double x0 = -qb / (2.0 * qa);
      const double s = q <= 1e-15 ? 0.0 : std::sqrt(q);
      pts[0] = x0 + s, pts[1] = m * pts[0] + b;
      pts[2] = x0 - s, pts[3] = m * pts[2] + b;
      found = q <= 1e-15 ? 1 : 2;
    }
  }
  status = 0;
  if (found == 0) {
    const double centre[2] = {cx, cy};
    double foot[2];
    nearest_on_line_d(data, centre, foot);
    round_out(foot, out);
    status = -1;
    return;
  }
  std::int32_t which = 0;
  if (found == 2) {
    const double p[2] = {pick[0], pick[1]};
    nearer_of_two_d(p, pts, 2, which);
  }
  round_out(pts + 2 * which, out);
}

void circle_and_circle(const float data[8], const float pick[2], std::int32_t& status, float out[2]) {
  const double c1[3] = {data[0], data[1], data[2]};
  const double c2[3] = {data[4], data[5], data[6]};
  const double ref[2] = {pick[0], pick[1]};
  double p[2];
  intersect_circles_d(c1, c2, kConcentric, ref, p, status);
  round_out(p, out);
}

// ---- Alternating projection -------------------------------------------------------

// One curve of an iterated pair: its kind, and its entity or the line or
// circle data.
struct Curve {
  CurveKind kind;
  std::int32_t id;
  const float* data;
};

// How near to X a foot lies on its curve, so that the way from X to it gives
// no sound tangent: the searched feet are only so exact.
double foot_resolution(CurveKind kind) {
  const bool searched = kind == KIND_CONIC || kind == KIND_PLANAR_SPLINE || kind == KIND_3D_SPLINE;
  return searched ? kFeetMeet : kIterationTolerance;
}

// The kinds (P, Q) of the iterated codes 4-28.
void iterated_kinds(std::int32_t code, CurveKind& p, CurveKind& q) {
  switch (code) {
    case 4: p = KIND_LINE, q = KIND_CONIC; return;
    case 5: p = KIND_LINE, q = KIND_PLANAR_SPLINE; return;
    case 6: p = KIND_ARC, q = KIND_CONIC; return;
    case 7: p = KIND_ARC, q = KIND_PLANAR_SPLINE; return;
    case 8: p = KIND_CONIC, q = KIND_CONIC; return;
    case 9: p = KIND_PLANAR_SPLINE, q = KIND_CONIC; return;
    case 10: p = KIND_PLANAR_SPLINE, q = KIND_PLANAR_SPLINE; return;
    default: break;
  }
  if (code <= 15) {
    p = KIND_OTHER;
    q = static_cast<CurveKind>(code - 11 + KIND_LINE);
  } else if (code <= 21) {
    p = static_cast<CurveKind>(code - 16 + KIND_LINE);
    q = KIND_2D_STRING;
  } else {
    p = static_cast<CurveKind>(code - 22 + KIND_LINE);
    q = KIND_3D_SPLINE;
  }
}

// The foot of x on the curve; a curve without points leaves x itself.
void project(const Curve& c, const double x[2], double foot[2]) {
  foot[0] = x[0];
  foot[1] = x[1];
  switch (c.kind) {
    case KIND_LINE: nearest_on_line_d(c.data, x, foot); break;
    case KIND_ARC: nearest_on_circle_d(c.data, x, foot); break;
    case KIND_CONIC: nearest_on_conic(c.id, x, foot); break;
    case KIND_PLANAR_SPLINE: nearest_on_planar_spline(c.id, x, foot); break;
    case KIND_OTHER:
      nearest_on_3d_string_in_view(c.id, x, foot);
      eu02(c.id);
      break;
    case KIND_2D_STRING: {
      const float xf[2] = {static_cast<float>(x[0]), static_cast<float>(x[1])};
      float f[2] = {xf[0], xf[1]};
      float t = 0.0f;
      gm01p(c.id, xf, f, t);
      foot[0] = f[0];
      foot[1] = f[1];
      break;
    }
    case KIND_3D_SPLINE:
      nearest_on_3d_spline(c.id, x, foot);
      eu02(c.id);
      break;
  }
}

// Long loops stop on request, and clear it.
bool abort_requested() {
  if (ICNTL.abort_request != 1) return false;
  ICNTL.abort_request = 0;
  return true;
}

double distance(const double a[2], const double b[2]) { return std::hypot(a[0] - b[0], a[1] - b[1]); }

void middle(const double a[2], const double b[2], double out[2]) {
  out[0] = (a[0] + b[0]) / 2.0;
  out[1] = (a[1] + b[1]) / 2.0;
}

void iterate(const std::int32_t ids[2], const float data[8], const float pick[2], std::int32_t code,
             std::int32_t& status, float out[2]) {
  CurveKind kp, kq;
  iterated_kinds(code, kp, kq);
  const Curve p{kp, ids[1], data};
  const Curve q{kq, ids[0], data};

  double x[2] = {pick[0], pick[1]};
  double best_gap = 100000.0;
  double best1[2] = {0.0, 0.0}, best2[2] = {0.0, 0.0};
  bool have_best = false;
  double previous_move = 0.0;
  for (std::int32_t cycle = 1; cycle <= kCycles; ++cycle) {
    double f1[2], f2[2];
    if (abort_requested()) break;
    project(p, x, f1);
    if (abort_requested()) break;
    project(q, x, f2);
    // Only feet that meet make an intersection; the tests below that stop
    // the iteration with an exact answer ask for them.
    const bool feet_meet = distance(f1, f2) < kFeetMeet;
    double meeting[2];
    middle(f1, f2, meeting);

    // The feet have settled when they move by the same amount as in the
    // cycle before.
    const double move = cycle <= 2 ? distance(f1, best1) : distance(f2, best2);
    if (cycle >= 3) {
      double before = previous_move;
      gm26d(before);
      if (std::fabs(1.0 - move / before) < kIterationTolerance && feet_meet) {
        round_out(meeting, out);
        status = 0;
        return;
      }
    }
    previous_move = move;

    // The tangent at a foot is square to the way from X, except along a line.
    double t1[2] = {f1[1] - x[1], x[0] - f1[0]};
    if (kp == KIND_LINE) {
      t1[0] = static_cast<double>(data[2]) - data[0];
      t1[1] = static_cast<double>(data[3]) - data[1];
    }
    const double t2[2] = {f2[1] - x[1], x[0] - f2[0]};
    const double l1 = std::hypot(t1[0], t1[1]);
    const double l2 = std::hypot(t2[0], t2[1]);
    if (l1 < kIterationTolerance && l2 < kIterationTolerance) {
      // X lies on both curves.
      round_out(x, out);
      status = 0;
      return;
    }
    const double cross = t1[0] * t2[1] - t1[1] * t2[0];
    if (l1 < foot_resolution(kp) || l2 < foot_resolution(kq) || std::fabs(cross / (l1 * l2)) < kIterationTolerance) {
      // X on one curve only leaves no tangent there (a foot that close to X
      // gives no sound direction); parallel tangents give no crossing. Feet
      // that meet are the answer, a touching point when the tangents are
      // parallel; otherwise the next estimate is the middle of the feet.
      if (feet_meet) {
        round_out(meeting, out);
        status = 0;
        return;
      }
      x[0] = meeting[0];
      x[1] = meeting[1];
    } else {
      // The crossing of the tangent lines through f1 and f2.
      const double s = ((f2[0] - f1[0]) * t2[1] - (f2[1] - f1[1]) * t2[0]) / cross;
      x[0] = f1[0] + s * t1[0];
      x[1] = f1[1] + s * t1[1];
    }

    const double gap = (f2[0] - f1[0]) * (f2[0] - f1[0]) + (f2[1] - f1[1]) * (f2[1] - f1[1]);
    if (gap < best_gap) {
      best_gap = gap;
      best1[0] = f1[0], best1[1] = f1[1];
      best2[0] = f2[0], best2[1] = f2[1];
      have_best = true;
    }
  }
  status = 1;
  // Feet that never came near each other leave the last estimate.
  if (!have_best) {
    round_out(x, out);
    return;
  }
  double closest[2];
  middle(best1, best2, closest);
  round_out(closest, out);
}

// ---- The pair code of two curves -----------------------------------------------------

enum class Arrange { None, MoveData, SwapData, SecondIdFirst, FirstIdSecond, SwapIds };

struct PairCode {
  std::int32_t code;
  Arrange data;
  Arrange ids;
};

// The code of each pair of kinds, the same either way round.
constexpr std::int32_t kPairCodes[7][7] = {
    {1, 2, 4, 5, 11, 16, 22},     {2, 3, 6, 7, 12, 17, 23},     {4, 6, 8, 9, 13, 18, 24},     {5, 7, 9, 10, 14, 19, 25},
    {11, 12, 13, 14, 15, 20, 26}, {16, 17, 18, 19, 20, 21, 27}, {22, 23, 24, 25, 26, 27, 28},
};

// The code of the pair (first kind a, second kind b), and how the data and
// ids are arranged so that a line or circle lies in reals 0-3, the curve P
// is the second id and the curve Q the first.
PairCode pair_code(CurveKind a, CurveKind b) {
  const bool b_closed = b == KIND_LINE || b == KIND_ARC;
  const bool b_string_or_3d = b == KIND_2D_STRING || b == KIND_3D_SPLINE;
  Arrange data = Arrange::None, ids = Arrange::None;
  switch (a) {
    case KIND_LINE:
    case KIND_ARC:
      if (a == KIND_ARC && b == KIND_LINE) data = Arrange::SwapData;
      if (!b_closed) ids = Arrange::SecondIdFirst;
      break;
    case KIND_CONIC:
      if (b_string_or_3d) ids = Arrange::SwapIds;
      break;
    case KIND_PLANAR_SPLINE:
      if (b == KIND_CONIC || b_string_or_3d) ids = Arrange::SwapIds;
      break;
    case KIND_OTHER:
      if (b_closed)
        ids = Arrange::FirstIdSecond;
      else if (b != KIND_OTHER)
        ids = Arrange::SwapIds;
      break;
    case KIND_2D_STRING:
      if (b == KIND_3D_SPLINE) ids = Arrange::SwapIds;
      break;
    case KIND_3D_SPLINE: break;
  }
  if (a != KIND_LINE && a != KIND_ARC && b_closed) data = Arrange::MoveData;
  return {kPairCodes[a - 1][b - 1], data, ids};
}

void arrange(const PairCode& pc, std::int32_t ids[2], float data[8]) {
  if (pc.data == Arrange::MoveData) {
    for (int i = 0; i < 4; ++i) data[i] = data[4 + i];
  } else if (pc.data == Arrange::SwapData) {
    for (int i = 0; i < 4; ++i) {
      const float w = data[i];
      data[i] = data[4 + i];
      data[4 + i] = w;
    }
  }
  switch (pc.ids) {
    case Arrange::SecondIdFirst: ids[0] = ids[1]; break;
    case Arrange::FirstIdSecond: ids[1] = ids[0]; break;
    case Arrange::SwapIds: {
      const std::int32_t w = ids[0];
      ids[0] = ids[1];
      ids[1] = w;
      break;
    }
    default: break;
  }
}

// ---- The line command's intersection point ---------------------------------------------

constexpr float kHalfTurn = 3.14159265f;

// The point of the first curve (an arc or a conic) at parameter t, in its
// own coordinates.
void point_of_curve(std::int32_t id, bool arc, float t, float out[2]) {
  CMDSTA.evaluation[EVAL_PARAM] = t;
  const std::int32_t request[2] = {-1, id};
  if (arc) {
    eu04(id);
    eval_arc_at_param(request);
  } else {
    eval_conic_point_f(request);
  }
  out[0] = CMDSTA.evaluation[EVAL_POINT];
  out[1] = CMDSTA.evaluation[EVAL_POINT + 1];
}

}  // namespace

// ---- The solver and gm02b -------------------------------------------------

void intersect_curve_pair(const std::int32_t ids[2], const float data[8], const float pick[2], std::int32_t code,
                          std::int32_t& status, float out[2]) {
  status = 0;
  if (code <= 1) {
    std::int32_t seg_code = 0;
    float t1 = 0.0f, t2 = 0.0f;
    float p[2];
    gm02l(data, p, seg_code, t1, t2);
    if (seg_code == 0) {
      out[0] = pick[0];
      out[1] = pick[1];
      status = 1;
    } else {
      out[0] = p[0];
      out[1] = p[1];
    }
  } else if (code == 2) {
    line_and_circle(data, pick, status, out);
  } else if (code == 3) {
    circle_and_circle(data, pick, status, out);
  } else if (code <= 28) {
    iterate(ids, data, pick, code, status, out);
  }
}

void gm02b(const std::int32_t ids[2], const float pick[2], float out[2]) {
  std::int32_t list[2] = {ids[0], ids[1]};
  float data[8] = {};
  CurveKind kinds[2] = {KIND_OTHER, KIND_OTHER};
  for (int i = 0; i < 2; ++i) {
    eu04(list[i]);
    if (ENTHDR.entity_type == TYPE_POINT) {
      float p[3];
      gm03t(list[i], p);
      out[0] = p[0];
      out[1] = p[1];
      CMDSTA.option_word = 1;
      return;
    }
    kinds[i] = kind_of_type(ENTHDR.entity_type);
    float* slot = data + 4 * i;
    if (kinds[i] == KIND_LINE) {
      gm05a(list[i], slot);
    } else if (kinds[i] == KIND_ARC) {
      float c[4];
      gm04(list[i], c);
      slot[0] = c[0];
      slot[1] = c[1];
      slot[2] = c[3];
      slot[3] = c[3];
    }
  }
  const PairCode pc = pair_code(kinds[0], kinds[1]);
  arrange(pc, list, data);
  std::int32_t status = 0;
  intersect_curve_pair(list, data, pick, pc.code, status, out);
  CMDSTA.option_word = status;
}

void intersection_point_of_picks(const std::int32_t ids[2], const float pick[2], float out[2]) {
  eu04(ids[0]);
  const bool arc = ENTHDR.entity_type == TYPE_ARC;
  const bool ellipse = ENTHDR.entity_type == TYPE_CONIC && entity_int(0) == CONIC_ELLIPSE;
  if (!arc && !ellipse) {
    gm02b(ids, pick, out);
    return;
  }
  const float start = entity_real(RANGE_START), end = entity_real(RANGE_END);
  const std::int32_t centre_word = arc ? ARC_CENTRE : CONIC_CENTRE;
  const float cx = entity_real(centre_word), cy = entity_real(centre_word + 1);
  const auto angle_of = [&](const float p[2]) { return at2pi(p[1] - cy, p[0] - cx); };

  if (arc) {
    const float r = entity_real(ARC_RADIUS);
    eu04(ids[1]);
    float ends[6];
    entity_reals(LINE_START, 6, ends);
    const auto outside = [&](const float* e) { return std::hypot(e[0] - cx, e[1] - cy) > r; };
    if (outside(ends) && outside(ends + 3)) {
      float x[2];
      gm02b(ids, pick, x);
      const float a = angle_of(x);
      if (a >= start && a <= end) {
        out[0] = x[0];
        out[1] = x[1];
        return;
      }
    }
  }

  // One candidate from each side of the first curve; when both lead to the
  // same point the second is looked for a quarter turn on, then three.
  float r1[2], r2[2], x1[2], x2[2];
  point_of_curve(ids[0], arc, 0.0f, r1);
  gm02b(ids, r1, x1);
  const float second_params[] = {kHalfTurn, kHalfTurn / 2, 3 * kHalfTurn / 2};
  for (float t : second_params) {
    point_of_curve(ids[0], arc, t, r2);
    gm02b(ids, r2, x2);
    std::int32_t same = 0;
    gm07b(x1, x2, 2, same);
    if (same == 0) break;
  }
  const auto inside = [&](const float p[2]) {
    std::int32_t ccw = 1;
    angles_turn_counterclockwise(start, end, angle_of(p), ccw);
    return ccw == 0;
  };
  const bool in1 = inside(x1), in2 = inside(x2);
  const float* result = (in1 && in2) ? pick : in1 ? x1 : x2;
  out[0] = result[0];
  out[1] = result[1];
}
