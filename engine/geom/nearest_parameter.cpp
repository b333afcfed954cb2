// evcxt: the parameter of the curve point nearest to a given point.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/graphics_area_lines.h"
#include "engine/geom/nearest_point.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

constexpr float kFullTurn = 6.2831855f;

// Evaluates the curve at t and returns its point.
void point_at(std::int32_t n, std::int32_t id, float t, float out[3]) {
  // The parameter is handed over through CMDSTA.evaluation, and the point comes back the same way,
  // so each call replaces the result of the one before.
  CMDSTA.evaluation[EVAL_PARAM] = t;
  const std::int32_t request[2] = {n, id};
  evaluate_curve_at_param(request);
  std::copy(&CMDSTA.evaluation[EVAL_POINT], &CMDSTA.evaluation[EVAL_POINT] + 3, out);
}

float squared_distance_2d(const float p[2], const float q[2]) {
  float d = 0;
  gm07c(p, q, 0, d);
  return d;
}

// The best foot so far of a search over segments.
struct Best {
  bool found = false;
  float dist = 0;
  float t = 0;
  // Replaces the best without comparing. The callers decide, and they treat ties differently.
  void take(float d, float param) {
    found = true;
    dist = d;
    t = param;
  }
};

// The foot of p on the segment a-b (2-D) and its squared distance.
float segment_foot(const float a[2], const float b[2], const float p[2], float& u) {
  float foot[2];
  gm01e(a, b, p, foot, u);
  return squared_distance_2d(p, foot);
}

float line_parameter(const float m[12], const float p[2], bool& evaluated) {
  float line[6];
  entity_reals(LINE_START, 6, line);
  const bool unbounded = ENTHDR.flag_23 != 0;
  // Changes the local copy only. From here on t refers to the carried-out points, 0 at the first
  // and 1 at the second, not to the stored ones.
  if (unbounded) clip_line_to_viewport(line);
  float a[3], b[3], foot[2], t = 0;
  gm15(line, m, a);
  gm15(line + 3, m, b);
  gm01e(a, b, p, foot, t);
  if (unbounded) {
    // The clipped line is evaluated here: the stored one would not do.
    float* point = &CMDSTA.evaluation[EVAL_POINT];
    float* deriv = &CMDSTA.evaluation[EVAL_DERIV];
    for (int i = 0; i < 3; ++i) {
      // The foot was found in the view, but t applies equally to the model points because the view
      // mapping is linear along a line. From x = 0 to x = 10 with t = 0.3, the point has x = 3.
      deriv[i] = line[3 + i] - line[i];
      point[i] = line[i] + t * deriv[i];
    }
    evaluated = true;
  }
  return t;
}

float conic_parameter(std::int32_t id, const float p[2]) {
  float q[2];
  gm01l(id, p, q);
  // Loads the conic again after gm01l, since the reads below and the caller's entity_int(0) need
  // it to be resident.
  eu04(id);
  const std::int32_t kind = entity_int(0);
  const float dx = q[0] - entity_real(CONIC_CENTRE);
  const float dy = q[1] - entity_real(CONIC_CENTRE + 1);
  const float sn = entity_real(CONIC_SIN), cs = entity_real(CONIC_COS);
  // Turns the offset from the centre into the conic's own axes. With sine 1 and cosine 0, the
  // offset (0, 2) becomes x = 2, y = 0.
  const float x = dx * cs + dy * sn;
  const float y = -dx * sn + dy * cs;
  switch (kind) {
    case CONIC_PARABOLA: return y;
    // The plain polar angle of the point about the centre, not the angle of the axis-scaled form:
    // x = y gives an eighth of a turn whatever the axes are.
    case CONIC_ELLIPSE: return at2pi(y, x);
    case CONIC_HYPERBOLA: {
      const float a = entity_real(CONIC_A), b = entity_real(CONIC_B);
      // Follows from x = a / cos t and y = b tan t, which give cos t = a / x and sin t = y a / (x
      // b). For a = 2, b = 1, x = 4 and y = 1.732 these are 0.5 and 0.866, so t is about 1.047.
      // The divisors go through gm26f first.
      return at2pi(y * a / gm26f(x * b), a / gm26f(x));
    }
    default: return 0.0f;
  }
}

float planar_spline_parameter(std::int32_t id, const float p[2]) {
  float pp[2] = {p[0], p[1]};
  const float w = entity_real(SPLINE_OFFSET);
  if (w != 0.0f) {
    // The chord projections work on the spline without its offset: p is
    // first brought onto that spline.
    set_page_real(REAL_KIND, ENTHDR.real_offset + SPLINE_OFFSET, 0.0f);
    const double pd[2] = {p[0], p[1]};
    double on[2];
    nearest_on_planar_spline(id, pd, on);
    // The offset must go back into this spline's data, so the spline is made resident again first.
    // Nothing between clearing and restoring the offset may return early.
    eu04(id);
    set_page_real(REAL_KIND, ENTHDR.real_offset + SPLINE_OFFSET, w);
    // The page may have been written out and read again meanwhile.
    mark_page_changed(REAL_KIND);
    pp[0] = static_cast<float>(on[0]);
    pp[1] = static_cast<float>(on[1]);
  }
  const std::int32_t spans = planar_spline_point_count() - 1;
  // A local copy, so that the span data stay valid while the evaluations below use the shared
  // pages.
  std::array<float, 1023> data{};
  entity_reals(0, 1023, data.data());
  Best best;
  for (std::int32_t j = 0; j < spans; ++j) {
    const float* span = data.data() + SPLINE_SPANS + SPLINE_SPAN_WORDS * j;
    const float q = span[SPAN_ANGLE];
    // The knot plus the length of the point's projection on the chord direction. With knot 5, span
    // start (1, 1), angle 0 and the point (4, 3), tj is 5 + 3 = 8. It is not held to the span; the
    // distance test decides.
    const float tj = span[SPAN_KNOT] + ((pp[0] - span[SPAN_X0]) * std::cos(q) + (pp[1] - span[SPAN_Y0]) * std::sin(q));
    float c[3];
    point_at(j == 0 ? -1 : 1, id, tj, c);
    // Measured from the original point p to the spline with its offset restored, not from pp.
    const float d = squared_distance_2d(p, c);
    if (!best.found || d < best.dist) best.take(d, tj);
  }
  return best.t;
}

float string2d_parameter(const float p[2]) {
  const std::int32_t n = string2d_point_count();
  float m[12];
  gm14(ENTHDR.view, VIEWST.current_view, m);
  const float depth = entity_real(STRING2D_DEPTH);
  Best best;
  best.dist = 1e9f;
  for (std::int32_t i = 1; i < n; ++i) {
    float pa[3] = {entity_real(STRING2D_POINTS + 2 * (i - 1)), entity_real(STRING2D_POINTS + 2 * (i - 1) + 1), depth};
    float pb[3] = {entity_real(STRING2D_POINTS + 2 * i), entity_real(STRING2D_POINTS + 2 * i + 1), depth};
    float a[3], b[3];
    gm15(pa, m, a);
    gm15(pb, m, b);
    float u = 0;
    const float d = segment_foot(a, b, p, u);
    // Only feet within the segment count, and a tie goes to the later segment. The parameter is
    // the segment number from 1 plus the fraction, so halfway along the third segment is 3.5. If
    // no segment qualifies, the result stays 0.
    if (u >= 0.0f && u <= 1.0f && (i == 1 || d <= best.dist)) best.take(d, static_cast<float>(i) + u);
  }
  return best.t;
}

// The knots of a 3-D spline, in either form.
std::int32_t spline3d_knots(std::array<float, 1023>& knots) {
  const std::int32_t k = spline3d_knot_count();
  const bool records = ENTHDR.subtype == SPLINE3D_KNOTS_WITH_DERIVATIVES;
  for (std::int32_t j = 0; j < k; ++j)
    knots[static_cast<std::size_t>(j)] =
        records ? entity_real(SPLINE3D_RECORDS + SPLINE3D_RECORD_WORDS * j) : entity_real(SPLINE3D_KNOTS + j);
  return k;
}

// Each span's chord (between the curve points at its knots, seen in the
// current view) gives the foot of p; the curve point at the foot's parameter
// nearest to p wins, the first span always counting.
float spline3d_parameter(std::int32_t id, const float m[12], const float p[2]) {
  // The knots are copied out before any evaluation, so the loop does not depend on the spline
  // staying resident.
  std::array<float, 1023> knots{};
  const std::int32_t k = spline3d_knots(knots);
  if (k < 2) return k == 1 ? knots[0] : 0.0f;
  Best best;
  std::int32_t n = -1;
  for (std::int32_t j = 0; j + 1 < k; ++j) {
    const float k0 = knots[static_cast<std::size_t>(j)], k1 = knots[static_cast<std::size_t>(j + 1)];
    float c0[3], c1[3], a[3], b[3];
    point_at(n, id, k0, c0);
    n = 1;
    point_at(n, id, k1, c1);
    gm15(c0, m, a);
    gm15(c1, m, b);
    float u = 0;
    segment_foot(a, b, p, u);
    // Between knots 2 and 4 a fraction of 0.25 gives 2.5. The fraction is not limited to 0 to 1,
    // so a foot beyond the chord leads outside the span and must win on distance.
    const float tj = k0 + u * (k1 - k0);
    float c[3], v[3];
    point_at(n, id, tj, c);
    gm15(c, m, v);
    const float d = squared_distance_2d(p, v);
    if (!best.found || d < best.dist) best.take(d, tj);
  }
  return best.t;
}

float string3d_parameter(const float m[12], const float p[2]) {
  const std::int32_t records = string3d_record_count();
  std::int32_t ids[STRING3D_MAX_RECORDS];
  // Copied first because eu04 in the loop makes each point record resident in place of the string.
  for (std::int32_t i = 0; i < records; ++i) ids[i] = entity_int(1 + i);
  Best best;
  std::int32_t segment = 0;
  float prev[3] = {};
  bool have_prev = false;
  for (std::int32_t r = 0; r < records; ++r) {
    eu04(ids[r]);
    const std::int32_t stride = point_record_stride();
    const std::int32_t count = point_record_count();
    for (std::int32_t k = 0; k < count; ++k) {
      float q[3], v[3];
      entity_reals(k * stride, 3, q);
      gm15(q, m, v);
      // The previous point is carried over from one record to the next, so the segment bridging
      // two records is counted too.
      if (have_prev) {
        ++segment;
        float u = 0;
        const float d = segment_foot(prev, v, p, u);
        if (!best.found || d <= best.dist) best.take(d, static_cast<float>(segment) + u);
      }
      std::copy(v, v + 3, prev);
      have_prev = true;
    }
  }
  return best.t;
}

// An angle brought next to the stored range [r0, r1].
float angle_near_range(float t, float r0, float r1) {
  // Half of the part of the turn that the range leaves free. For the range 1 to 2 this is about
  // 2.64, so an angle of 6, which is 4 past the end, becomes -0.283, only 1.283 before the start.
  const float h = std::max(0.0f, kFullTurn - (r1 - r0)) / 2.0f;
  // A damaged range far from any turn must not hold the loops for ever.
  for (int i = 0; i < 1000 && t - r1 > h; ++i) t -= kFullTurn;
  for (int i = 0; i < 1000 && r0 - t > h; ++i) t += kFullTurn;
  return t;
}

}  // namespace

void evcxt(const std::int32_t request[2], const float p[2], float& t_out, std::int32_t& flag) {
  const std::int32_t id = request[1];
  flag = 1;
  float t = 0.0f;
  float m[12];
  gm14(VIEWST.model_view, VIEWST.current_view, m);
  eu04(id);
  // Read while the entity is surely resident, as the searches below may load others.
  const float r0 = entity_real(RANGE_START), r1 = entity_real(RANGE_END);
  bool angle = false;
  bool range_test = true;
  bool evaluated = false;
  float evaluate_at = 0.0f;
  bool evaluate_elsewhere = false;

  switch (ENTHDR.entity_type) {
    case TYPE_LINE: t = line_parameter(m, p, evaluated); break;
    case TYPE_ARC: {
      const float cx = entity_real(ARC_CENTRE), cy = entity_real(ARC_CENTRE + 1);
      if (ENTHDR.subtype == ARC_UPRIGHT) {
        const float c[2] = {cx, cy};
        // For an upright arc the result is the distance from the centre, not an angle. The range
        // test is therefore switched off, and the curve is evaluated at 0.
        gm07(p, c, t);
        range_test = false;
        evaluate_elsewhere = true;
      } else {
        t = at2pi(p[1] - cy, p[0] - cx);
        angle = true;
      }
      break;
    }
    case TYPE_CONIC:
      t = conic_parameter(id, p);
      angle = entity_int(0) != CONIC_PARABOLA;
      break;
    case TYPE_PLANAR_SPLINE: t = planar_spline_parameter(id, p); break;
    case TYPE_2D_STRING: t = string2d_parameter(p); break;
    case TYPE_3D_SPLINE: t = spline3d_parameter(id, m, p); break;
    case TYPE_3D_STRING: t = string3d_parameter(m, p); break;
    default: flag = -1; break;
  }
  // Must come before the range test: an angle of 6 on an arc from -1 to 1 becomes -0.283 and
  // counts as inside.
  if (angle) t = angle_near_range(t, r0, r1);
  if (range_test && (t < r0 || t > r1)) flag = -1;
  if (!evaluated) {
    float c[3];
    // The searches leave the last point tried in CMDSTA.evaluation, so the curve is evaluated once
    // more at the chosen parameter.
    point_at(-2, id, evaluate_elsewhere ? evaluate_at : t, c);
  }
  CMDSTA.evaluation[EVAL_PARAM] = evaluate_elsewhere ? evaluate_at : t;
  t_out = t;
}
