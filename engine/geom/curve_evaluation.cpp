// Curve evaluation: per-type set-up caches, the evcur dispatcher and the workers of each type.
//
// Sections: set-up caches of each type (line, arc, conic, planar spline, 3-D
// spline, 3-D string); the dispatcher and evcur; the workers.
#include "engine/geom/curve_evaluation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/exec/real_to_int.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

constexpr std::int32_t MAX_REALS = 1023;

float eval_t() { return CMDSTA.evaluation[EVAL_PARAM]; }
void set_eval_t(float t) { CMDSTA.evaluation[EVAL_PARAM] = t; }

bool set_up(const std::int32_t request[2]) { return request[0] <= 0; }
std::int32_t order(const std::int32_t request[2]) {
  const std::int32_t n = request[0];
  return n < 0 ? (n == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max() : -n) : n;
}
// The order of a member evaluated with a fresh set-up: -abs(n), and -1 for
// n = 0, which the planar spline would not take as a set-up.
std::int32_t fresh_order(const std::int32_t request[2]) { return -std::max(order(request), 1); }

// An id with its sign dropped; the one id without a positive twin names nothing.
std::int32_t plain_id(std::int32_t id) {
  if (id == std::numeric_limits<std::int32_t>::min()) return 0;
  return id < 0 ? -id : id;
}

// A divisor whose magnitude is not above 1e-10 becomes 1e-10 with its sign.
template <class R>
R guarded(R x) {
  double d = x;
  gm26d(d);
  return static_cast<R>(d);
}

// The record that the dispatcher hands to the double-precision workers; its
// derivative words persist from call to call.
double dispatch_record[7];

// Runs a double-precision worker at CMDSTA.evaluation[EVAL_PARAM] and narrows its six
// results into the evaluation words.
void run_double_worker(void (*worker)(const std::int32_t[2], double[7]), const std::int32_t request[2]) {
  dispatch_record[0] = eval_t();
  worker(request, dispatch_record);
  float* out = &CMDSTA.evaluation[EVAL_POINT];
  for (int i = 0; i < 3; ++i) {
    out[i] = static_cast<float>(dispatch_record[1 + i]);
    CMDSTA.evaluation[EVAL_DERIV + i] = static_cast<float>(dispatch_record[4 + i]);
  }
}

// ---- Line ---------------------------------------------------------------------------

struct LineCache {
  float start[3] = {};
  float d[3] = {};
} line_cache;

// ---- Arc ----------------------------------------------------------------------------

struct ArcCache {
  float cx = 0, cy = 0, z = 0, r = 0, phase = 0;
  bool upright = false;
  float ux = 0, uy = 0;
} arc_cache;

// A point of the arc's plane turned a quarter turn about the in-plane axis
// through the centre (the upright circle): foot on the axis, then the radial
// part stood up along z.
void stand_up(const ArcCache& a, float px, float py, float out[3]) {
  const float s = (px - a.cx) * a.ux + (py - a.cy) * a.uy;
  const float fx = a.cx + s * a.ux;
  const float fy = a.cy + s * a.uy;
  const float wx = px - fx, wy = py - fy;
  out[0] = fx;
  out[1] = fy;
  out[2] = a.z + (a.ux * wy - a.uy * wx);
}

// ---- Conic --------------------------------------------------------------------------

template <class R>
struct ConicCache {
  std::int32_t kind = 0;  // 1 ellipse, 2 parabola, 3 hyperbola
  R depth = 0, cx = 0, cy = 0, a = 1, b = 1, sn = 0, cs = 1;
};
ConicCache<double> conic_d_cache;
ConicCache<float> conic_f_cache;

template <class R>
void load_conic(ConicCache<R>& c) {
  c.kind = entity_int(0) - 1;
  c.depth = entity_real(CONIC_DEPTH);
  c.cx = entity_real(CONIC_CENTRE);
  c.cy = entity_real(CONIC_CENTRE + 1);
  c.a = entity_real(CONIC_A);
  c.b = entity_real(CONIC_B);
  c.sn = entity_real(CONIC_SIN);
  c.cs = entity_real(CONIC_COS);
}

// The ellipse's cosine kept away from zero: 1e-5 (a zero counting as
// negative) in double precision, gm26f's 1e-6 in single.
double ellipse_cosine(double c) {
  if (std::fabs(c) < 0.00001) return c > 0.0 ? 0.00001 : -0.00001;
  return c;
}
float ellipse_cosine(float c) { return gm26f(c); }

// The conic's point in its own axes.
template <class R>
void conic_local(const ConicCache<R>& c, R t, R& x, R& y) {
  switch (c.kind) {
    case 1: {
      const R cs = ellipse_cosine(static_cast<R>(std::cos(t)));
      const R s = static_cast<R>(std::sin(t)) / cs;
      const R a = guarded(c.a);
      const R sign = cs < R(0) ? R(-1) : R(1);
      x = sign * c.b / guarded(static_cast<R>(std::sqrt(c.b * c.b / (a * a) + s * s)));
      y = s * x;
      break;
    }
    case 2:
      x = t * t / guarded(c.a);
      y = t;
      break;
    case 3: {
      const R cs = guarded(static_cast<R>(std::cos(t)));
      x = c.a / cs;
      y = c.b * static_cast<R>(std::sin(t)) / cs;
      break;
    }
    default:  // not a conic kind: the centre
      x = R(0);
      y = R(0);
      break;
  }
}

// Point and derivative of the conic at t; the ellipse's derivative is the
// difference of its points at tp and tm (not divided by the step).
template <class R>
void conic_point(const ConicCache<R>& c, R t, R tp, R tm, R out[6]) {
  R x, y, dx, dy;
  conic_local(c, t, x, y);
  switch (c.kind) {
    case 1: {
      R x1, y1, x2, y2;
      conic_local(c, tp, x1, y1);
      conic_local(c, tm, x2, y2);
      dx = x1 - x2;
      dy = y1 - y2;
      break;
    }
    case 2:
      dx = R(2) * t / guarded(c.a);
      dy = R(1);
      break;
    case 3: {
      const R cs = guarded(static_cast<R>(std::cos(t)));
      const R cs2 = guarded(cs * cs);
      dx = c.a * static_cast<R>(std::sin(t)) / cs2;
      dy = c.b / cs2;
      break;
    }
    default:
      dx = R(0);
      dy = R(0);
      break;
  }
  out[0] = x * c.cs - y * c.sn + c.cx;
  out[1] = x * c.sn + y * c.cs + c.cy;
  out[2] = c.depth;
  out[3] = dx * c.cs - dy * c.sn;
  out[4] = dx * c.sn + dy * c.cs;
  out[5] = R(0);
}

// ---- Planar spline ------------------------------------------------------------------

template <class R>
struct SplineCache {
  std::array<float, MAX_REALS> data{};
  std::int32_t spans = 0;
  R depth = 0, w = 0;
  bool have_span = false;
  R lo = 0, hi = 0, knot = 0, x0 = 0, y0 = 0, cq = 1, sq = 0, s0 = 0, a2 = 0, a3 = 0;
};
SplineCache<double> spline_d_cache;
SplineCache<float> spline_f_cache;

template <class R>
void load_spline(SplineCache<R>& s) {
  entity_reals(0, MAX_REALS, s.data.data());
  s.spans = planar_spline_point_count() - 1;
  s.depth = s.data[SPLINE_DEPTH];
  s.w = s.data[SPLINE_OFFSET];
  s.have_span = false;
}

template <class R>
R span_word(const SplineCache<R>& s, std::int32_t span, SpanWord word) {
  return s.data[static_cast<std::size_t>(SPLINE_SPANS + SPLINE_SPAN_WORDS * span + word)];
}

// Finds the span of t and caches its bounds and coefficients.
template <class R>
void find_span(SplineCache<R>& s, R t) {
  const std::int32_t last = s.spans - 1;
  const R last_knot = s.data[SPLINE_LAST_KNOT];
  std::int32_t j = 0;
  R length;
  if (t >= span_word(s, last, SPAN_KNOT)) {
    j = last;
    s.lo = span_word(s, last, SPAN_KNOT);
    s.hi = last_knot + R(1);
    length = last_knot - s.lo;
  } else {
    while (j + 5 <= last && span_word(s, j + 5, SPAN_KNOT) <= t) j += 5;
    while (j < last && span_word(s, j + 1, SPAN_KNOT) <= t) ++j;  // knots out of order stop at the last span
    s.lo = span_word(s, j, SPAN_KNOT);
    s.hi = span_word(s, j + 1, SPAN_KNOT);
    length = s.hi - s.lo;
  }
  length = guarded(length);
  const R length2 = guarded(length * length);
  s.knot = s.lo;
  s.x0 = span_word(s, j, SPAN_X0);
  s.y0 = span_word(s, j, SPAN_Y0);
  const R q = span_word(s, j, SPAN_ANGLE);
  s.cq = static_cast<R>(std::cos(q));
  s.sq = static_cast<R>(std::sin(q));
  s.s0 = span_word(s, j, SPAN_S0);
  const R s1 = span_word(s, j, SPAN_S1);
  s.a3 = (s.s0 + s1) / length2;
  s.a2 = -(R(2) * s.s0 + s1) / length;
  s.have_span = true;
}

template <class R>
void spline_point(SplineCache<R>& s, const std::int32_t request[2], R t, R out[6]) {
  if (request[0] < 0) {
    load_spline(s);
    out[3] = out[4] = out[5] = R(0);
  }
  if (s.spans < 1) {  // fewer than two points: no span to follow
    out[0] = s.data[SPLINE_START];
    out[1] = s.data[SPLINE_START + 1];
    out[2] = s.depth;
    return;
  }
  if (request[0] < 0 || !s.have_span || t < s.lo || t > s.hi) find_span(s, t);
  const R u = t - s.knot;
  const R h = s.s0 * u + s.a2 * u * u + s.a3 * u * u * u;
  R x = s.x0 + u * s.cq - h * s.sq;
  R y = s.y0 + u * s.sq + h * s.cq;
  if (order(request) >= 2 || s.w != R(0)) {
    const R hp = s.s0 + R(2) * s.a2 * u + R(3) * s.a3 * u * u;
    out[3] = s.cq - hp * s.sq;
    out[4] = s.sq + hp * s.cq;
    out[5] = R(0);
    if (s.w != R(0)) {
      const R len = guarded(static_cast<R>(std::sqrt(out[3] * out[3] + out[4] * out[4])));
      x = x - s.w * out[4] / len;
      y = y + s.w * out[3] / len;
    }
  }
  out[0] = x;
  out[1] = y;
  out[2] = s.depth;
}

// ---- 3-D spline ---------------------------------------------------------------------

struct Spline3dCache {
  std::int32_t subtype = 0;
  std::int32_t knots = 0;
  float r0 = 0, r1 = 0;
  std::array<float, MAX_REALS> data{};
  std::int32_t plan = 0, elevation = 0;
  std::int32_t span = -1;
  float k0 = 0, k1 = 0, step = 0;
  float c2[3] = {}, c3[3] = {};
} spline3d_cache;

float record_word(const Spline3dCache& c, std::int32_t record, std::int32_t word) {
  return c.data[static_cast<std::size_t>(SPLINE3D_RECORDS + SPLINE3D_RECORD_WORDS * record + word)];
}

// The cubic of the current span at u.
void cubic_point(const Spline3dCache& c, float u, float out[3]) {
  for (int i = 0; i < 3; ++i) {
    const float p0 = record_word(c, c.span, 1 + i);
    const float d0 = record_word(c, c.span, 4 + i);
    out[i] = p0 + d0 * u + c.c2[i] * u * u + c.c3[i] * u * u * u;
  }
}

void eval_knots_with_derivatives(Spline3dCache& c, bool setup, float t) {
  float* point = &CMDSTA.evaluation[EVAL_POINT];
  float* deriv = &CMDSTA.evaluation[EVAL_DERIV];
  if (c.knots < 2) {  // one knot: its point and derivative
    if (c.knots == 1) {
      for (int i = 0; i < 3; ++i) {
        point[i] = record_word(c, 0, 1 + i);
        deriv[i] = record_word(c, 0, 4 + i);
      }
    }
    return;
  }
  const float held = t < c.r0 ? c.r0 : (t > c.r1 ? c.r1 : t);
  std::int32_t j = 0;
  while (j < c.knots - 2 && record_word(c, j + 1, 0) <= held) ++j;
  if (setup || j != c.span) {
    c.span = j;
    c.k0 = record_word(c, j, 0);
    c.k1 = record_word(c, j + 1, 0);
    const float length = gm26f(c.k1 - c.k0);
    for (int i = 0; i < 3; ++i) {
      const float dp = record_word(c, j + 1, 1 + i) - record_word(c, j, 1 + i);
      const float d0 = record_word(c, j, 4 + i);
      const float d1 = record_word(c, j + 1, 4 + i);
      c.c2[i] = 3.0f * dp / (length * length) - (2.0f * d0 + d1) / length;
      c.c3[i] = (d0 + d1) / (length * length) - 2.0f * dp / (length * length * length);
    }
    c.step = std::max(0.00001f * length, 0.00001f);
  }
  const float u = t - c.k0;
  cubic_point(c, u, point);
  if (t == c.k0 || t == c.k1) {
    const std::int32_t record = t == c.k0 ? c.span : c.span + 1;
    for (int i = 0; i < 3; ++i) deriv[i] = record_word(c, record, 4 + i);
  } else {
    float ahead[3];
    cubic_point(c, u + c.step, ahead);
    for (int i = 0; i < 3; ++i) deriv[i] = 0.5f * (ahead[i] - point[i]) / c.step;
  }
}

void eval_plan_and_elevation(Spline3dCache& c, const std::int32_t request[2], float t) {
  const float held = t < c.r0 ? c.r0 : (t > c.r1 ? c.r1 : t);
  set_eval_t(held);
  if (c.knots < 2) return;
  const auto knot = [&](std::int32_t j) {  // j from 1
    return c.data[static_cast<std::size_t>(SPLINE3D_KNOTS + j - 1)];
  };
  std::int32_t j = 1;
  while (j < c.knots - 1 && knot(j + 1) <= held) ++j;
  const float span = knot(j + 1) - knot(j);
  const float f = span != 0.0f ? (held - knot(j)) / span : 0.0f;
  const std::int32_t member_request_order = fresh_order(request);
  double plan[7], elevation[7];
  for (auto [id, record] : {std::pair{c.plan, plan}, std::pair{c.elevation, elevation}}) {
    eu04(id);
    const float k1 = entity_real(SPLINE_SPANS + SPLINE_SPAN_WORDS * (j - 1));
    const float k2 = entity_real(SPLINE_SPANS + SPLINE_SPAN_WORDS * j);
    record[0] = k1 + (k2 - k1) * f;
    const std::int32_t member[2] = {member_request_order, id};
    eval_planar_spline_d(member, record);
  }
  float* point = &CMDSTA.evaluation[EVAL_POINT];
  float* deriv = &CMDSTA.evaluation[EVAL_DERIV];
  point[0] = static_cast<float>(plan[1]);
  point[1] = static_cast<float>(plan[2]);
  point[2] = static_cast<float>(elevation[2]);
  deriv[0] = static_cast<float>(plan[4]);
  deriv[1] = static_cast<float>(plan[5]);
  deriv[2] = static_cast<float>(elevation[5]);
}

// ---- 3-D string ---------------------------------------------------------------------

struct String3dCache {
  std::int32_t records = 0;
  std::int32_t ids[STRING3D_MAX_RECORDS] = {};
  std::int32_t counts[STRING3D_MAX_RECORDS + 1] = {};  // running point counts, counts[0] = 0
  std::int32_t stride = 3;
} string3d_cache;

// Point g (from 1) of the whole string.
void string3d_point(const String3dCache& c, std::int32_t g, float out[3]) {
  std::int32_t i = 1;
  while (i < c.records && c.counts[i] < g) ++i;
  eu04(c.ids[i - 1]);
  entity_reals((g - c.counts[i - 1] - 1) * c.stride, 3, out);
}

}  // namespace

// ---- Dispatcher and evcur -----------------------------------------------------------

void evcur(std::int32_t n, std::int32_t id, float t, float out[]) {
  set_eval_t(t);
  const std::int32_t request[2] = {n, id};
  evaluate_curve_at_param(request);
  const std::int32_t words = std::min(3 * std::min(order(request), 2), 6);
  const float* from = &CMDSTA.evaluation[EVAL_POINT];  // the derivative follows the point
  for (std::int32_t i = 0; i < words; ++i) out[i] = from[i];
}

void evaluate_curve_at_param(const std::int32_t request[2]) {
  eu04(request[1]);
  switch (ENTHDR.entity_type) {
    case TYPE_LINE: eval_line_at_param(request); break;
    case TYPE_ARC: eval_arc_at_param(request); break;
    case TYPE_CONIC: run_double_worker(eval_conic_d, request); break;
    case TYPE_PLANAR_SPLINE: run_double_worker(eval_planar_spline_d, request); break;
    case TYPE_COMPOSITE: eval_composite_at_param(request); break;
    case TYPE_NO_GEOMETRY: break;
    case TYPE_2D_STRING: eval_2d_string_at_param(request); break;
    case TYPE_3D_SPLINE: eval_3d_spline_at_param(request); break;
    case TYPE_3D_STRING: eval_3d_string_at_param(request); break;
    case TYPE_CENTRE_MARK: eval_centre_mark_arm(request); break;
    default: copy_stored_point(request); break;
  }
}

void copy_stored_point(const std::int32_t request[2]) {
  entity_reals(POINT_XYZ, 3, &CMDSTA.evaluation[EVAL_POINT]);
  if (order(request) == 2) {
    float* d = &CMDSTA.evaluation[EVAL_DERIV];
    d[0] = d[1] = d[2] = 1.0f;
  }
}

// ---- Workers ------------------------------------------------------------------------

void eval_line_at_param(const std::int32_t request[2]) {
  LineCache& c = line_cache;
  if (set_up(request)) {
    float end[3];
    entity_reals(LINE_START, 3, c.start);
    entity_reals(LINE_END, 3, end);
    vsub(end, c.start, c.d);
  }
  const float t = eval_t();
  float* p = &CMDSTA.evaluation[EVAL_POINT];
  float* d = &CMDSTA.evaluation[EVAL_DERIV];
  for (int i = 0; i < 3; ++i) {
    p[i] = c.start[i] + t * c.d[i];
    d[i] = c.d[i];
  }
}

void eval_arc_at_param(const std::int32_t request[2]) {
  ArcCache& c = arc_cache;
  if (set_up(request)) {
    c.cx = entity_real(ARC_CENTRE);
    c.cy = entity_real(ARC_CENTRE + 1);
    c.z = entity_real(ARC_DEPTH);
    c.r = entity_real(ARC_RADIUS);
    c.upright = ENTHDR.subtype == ARC_UPRIGHT;
    c.phase = c.upright ? entity_real(ARC_PHASE) : 0.0f;
    c.ux = entity_real(ARC_AXIS + 1);
    c.uy = -entity_real(ARC_AXIS);
  }
  const float a = c.phase + eval_t();
  const float ca = std::cos(a), sa = std::sin(a);
  float* p = &CMDSTA.evaluation[EVAL_POINT];
  float* d = &CMDSTA.evaluation[EVAL_DERIV];
  p[0] = c.cx + c.r * ca;
  p[1] = c.cy + c.r * sa;
  p[2] = c.z;
  d[0] = -c.r * sa;
  d[1] = c.r * ca;
  d[2] = 0.0f;
  if (c.upright) {
    float turned[3], ahead[3];
    stand_up(c, p[0], p[1], turned);
    stand_up(c, p[0] + d[0], p[1] + d[1], ahead);
    for (int i = 0; i < 3; ++i) {
      p[i] = turned[i];
      d[i] = ahead[i] - turned[i];
    }
  }
}

void eval_conic_d(const std::int32_t request[2], double record[7]) {
  if (set_up(request)) load_conic(conic_d_cache);
  const double t = record[0];
  conic_point(conic_d_cache, t, t + 0.001, t - 0.001, record + 1);
}

void eval_conic_point_f(const std::int32_t request[2]) {
  if (set_up(request)) {
    eu04(request[1]);
    load_conic(conic_f_cache);
  }
  const float t = eval_t();
  float tp = t, tm = t;
  if (conic_f_cache.kind == 1) {
    // The ellipse's neighbours are taken by moving the parameter word itself.
    set_eval_t(eval_t() + 0.001f);
    tp = eval_t();
    set_eval_t(eval_t() - 0.002f);
    tm = eval_t();
    set_eval_t(eval_t() + 0.001f);
  }
  float out[6];
  conic_point(conic_f_cache, t, tp, tm, out);
  for (int i = 0; i < 3; ++i) {
    CMDSTA.evaluation[EVAL_POINT + i] = out[i];
    CMDSTA.evaluation[EVAL_DERIV + i] = out[3 + i];
  }
}

void eval_planar_spline_d(const std::int32_t request[2], double record[7]) {
  spline_point(spline_d_cache, request, record[0], record + 1);
}

void eval_planar_spline_f(const std::int32_t request[2]) {
  if (request[0] < 0) eu04(request[1]);
  float out[6] = {
      0, 0, 0, CMDSTA.evaluation[EVAL_DERIV], CMDSTA.evaluation[EVAL_DERIV + 1], CMDSTA.evaluation[EVAL_DERIV + 2]};
  spline_point(spline_f_cache, request, eval_t(), out);
  for (int i = 0; i < 3; ++i) {
    CMDSTA.evaluation[EVAL_POINT + i] = out[i];
    CMDSTA.evaluation[EVAL_DERIV + i] = out[3 + i];
  }
}

void eval_composite_at_param(const std::int32_t request[2]) {
  const float t = eval_t();
  const std::int32_t members = composite_member_count();
  if (members < 1) return;
  const std::int32_t view = ENTHDR.view;
  std::int32_t b = 1;
  while (b < members && t > entity_real(COMPOSITE_SUMS + b - 1)) ++b;
  const float below = b > 1 ? entity_real(COMPOSITE_SUMS + b - 2) : 0.0f;
  const float span = entity_real(COMPOSITE_SUMS + b - 1) - below;
  // A member without span is taken at its start.
  float f = span != 0.0f ? (t - below) / span : 0.0f;
  const std::int32_t member = entity_int(b);
  const bool backwards = member < 0;
  if (backwards) f = 1.0f - f;

  const std::int32_t id = plain_id(member);
  eu04(id);
  const float r0 = entity_real(RANGE_START), r1 = entity_real(RANGE_END);
  set_eval_t(r0 + (r1 - r0) * f);
  const std::int32_t member_request[2] = {fresh_order(request), id};
  switch (ENTHDR.entity_type) {
    case TYPE_ARC: eval_arc_at_param(member_request); break;
    case TYPE_CONIC: run_double_worker(eval_conic_d, member_request); break;
    case TYPE_PLANAR_SPLINE: run_double_worker(eval_planar_spline_d, member_request); break;
    default: eval_line_at_param(member_request); break;
  }
  float* p = &CMDSTA.evaluation[EVAL_POINT];
  float* d = &CMDSTA.evaluation[EVAL_DERIV];
  if (backwards) {
    for (int i = 0; i < 3; ++i) d[i] = -d[i];
  }
  if (ENTHDR.view != view) {
    float m[12];
    gm14(ENTHDR.view, view, m);
    gm15(p, m, p);
    gm15a(d, m, d);
  }
  set_eval_t(t);
}

void eval_2d_string_at_param(const std::int32_t /*request*/[2]) {
  const std::int32_t n = string2d_point_count();
  if (n < 1) return;
  const float t = eval_t();
  float* p = &CMDSTA.evaluation[EVAL_POINT];
  float* d = &CMDSTA.evaluation[EVAL_DERIV];
  const float depth = entity_real(STRING2D_DEPTH);
  if (n == 1) {  // one point: no segment to follow
    entity_reals(STRING2D_POINTS, 2, p);
    p[2] = depth;
    d[0] = 1.0f;
    d[1] = d[2] = 0.0f;
    return;
  }
  const std::int32_t b = std::clamp(truncate_to_int32(t), 1, n - 1);
  float p0[2], p1[2];
  entity_reals(STRING2D_POINTS + 2 * (b - 1), 2, p0);
  entity_reals(STRING2D_POINTS + 2 * b, 2, p1);
  const float frac = t - static_cast<float>(b);
  const float dx = p1[0] - p0[0], dy = p1[1] - p0[1];
  p[0] = p0[0] + frac * dx;
  p[1] = p0[1] + frac * dy;
  p[2] = depth;
  const float len = std::sqrt(dx * dx + dy * dy);
  if (len < 1e-6f) {
    d[0] = 1.0f;
    d[1] = 0.0f;
  } else {
    d[0] = dx / len;
    d[1] = dy / len;
  }
  d[2] = 0.0f;
}

void eval_3d_spline_at_param(const std::int32_t request[2]) {
  Spline3dCache& c = spline3d_cache;
  const bool setup = set_up(request);
  if (setup) {
    c.subtype = ENTHDR.subtype;
    c.knots = spline3d_knot_count();
    c.r0 = entity_real(RANGE_START);
    c.r1 = entity_real(RANGE_END);
    entity_reals(0, MAX_REALS, c.data.data());
    c.plan = entity_int(SPLINE3D_PLAN);
    c.elevation = entity_int(SPLINE3D_ELEVATION);
    c.span = -1;
  }
  if (c.subtype == SPLINE3D_KNOTS_WITH_DERIVATIVES) {
    eval_knots_with_derivatives(c, setup, eval_t());
  } else {
    eval_plan_and_elevation(c, request, eval_t());
  }
}

void eval_3d_string_at_param(const std::int32_t request[2]) {
  String3dCache& c = string3d_cache;
  if (set_up(request)) {
    c.records = string3d_record_count();
    for (std::int32_t i = 0; i < c.records; ++i) c.ids[i] = entity_int(1 + i);
    c.counts[0] = 0;
    for (std::int32_t i = 0; i < c.records; ++i) {
      eu04(c.ids[i]);
      c.counts[i + 1] = c.counts[i] + point_record_count();
    }
    if (c.records > 0) c.stride = point_record_stride();
  }
  const std::int32_t total = c.counts[c.records];
  if (c.records < 1 || total < 1) return;
  const float t = eval_t();
  const std::int32_t g = std::clamp(truncate_to_int32(static_cast<double>(t) + 0.4999999), 1, total);
  float a[3], b[3], n[3];
  string3d_point(c, g, b);
  if (g > 1) {
    string3d_point(c, g - 1, a);
  } else {
    std::copy(b, b + 3, a);
  }
  if (g < total) {
    string3d_point(c, g + 1, n);
  } else {
    std::copy(b, b + 3, n);
  }
  float chord[3], u[3] = {0.0f, 0.0f, 0.0f};
  std::int32_t flag = 0;
  vsub(n, a, chord);
  unit(chord, u, flag);
  const float s = t - static_cast<float>(g);
  float v[3];
  vsub(s <= 0.0f ? a : n, b, v);
  const float d = std::fabs(s) * dot(v, u);
  float* p = &CMDSTA.evaluation[EVAL_POINT];
  float* dv = &CMDSTA.evaluation[EVAL_DERIV];
  for (int i = 0; i < 3; ++i) {
    p[i] = b[i] + d * u[i];
    dv[i] = u[i] + d * (2.0f * b[i] - a[i] - n[i]);
  }
}

void eval_centre_mark_arm(const std::int32_t /*request*/[2]) {
  const float cx = entity_real(MARK_CENTRE), cy = entity_real(MARK_CENTRE + 1);
  const float q = ENTHDR.real_count >= 6 ? entity_real(MARK_ANGLE) : 0.0f;
  const float e = entity_real(MARK_SIZE) + CMDSTA.witness_extension;
  const float c = std::cos(q), s = std::sin(q);
  const float t = eval_t();
  float* p = &CMDSTA.evaluation[EVAL_POINT];
  if (t == 0.0f) {
    p[0] = cx + e * c;
    p[1] = cy + e * s;
  } else if (t == 1.0f) {
    p[0] = cx + e * -s;
    p[1] = cy + e * c;
  } else if (t == 2.0f) {
    p[0] = cx - e * c;
    p[1] = cy - e * s;
  } else {
    p[0] = cx + e * s;
    p[1] = cy + e * -c;
  }
  p[2] = entity_real(MARK_DEPTH);
  float* d = &CMDSTA.evaluation[EVAL_DERIV];
  d[0] = d[1] = d[2] = 1.0f;
}
