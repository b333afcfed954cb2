// Nearest points on stored curves: closed forms and bounded parameter searches.
//
// Sections: parameter search; conic search; 3-D strings; line-and-arc strings;
// the exported routines.
#include "engine/geom/nearest_point.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/exec/number_text.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Evaluations one search may make. The searches end long before on any
// curve that has a foot; damaged data (reals that are not numbers, a
// foot far beyond the range) must not hold them for ever.
constexpr std::int32_t kMaxEvaluations = 100000;
// Records of a 3-D string that the nearest-point searches follow.
constexpr std::int32_t kMaxStringRecords = 128;

double squared_2d(const double a[2], const double b[2]) {
  const double dx = a[0] - b[0], dy = a[1] - b[1];
  return dx * dx + dy * dy;
}

float squared_2d(const float a[2], const float b[2]) {
  float d = 0.0f;
  gm07c(a, b, 0, d);
  return d;
}

void widen(const float p[2], double out[2]) {
  out[0] = p[0];
  out[1] = p[1];
}

void narrow(const double p[2], float out[2]) {
  out[0] = static_cast<float>(p[0]);
  out[1] = static_cast<float>(p[1]);
}

// ---- Parameter search -----------------------------------------------------------------

// Point and first derivative (x, y) of a curve at a parameter.
struct Sample {
  double c[2] = {0.0, 0.0};
  double d[2] = {0.0, 0.0};
};
// Evaluates the curve at t: mode -2 sets the evaluator up, 2 reuses it.
using SampleFn = void (*)(std::int32_t id, std::int32_t mode, double t, Sample& s);

void planar_spline_sample(std::int32_t id, std::int32_t mode, double t, Sample& s) {
  double record[7] = {t, 0, 0, 0, 0, 0, 0};
  const std::int32_t request[2] = {mode, id};
  eval_planar_spline_d(request, record);
  s = {{record[1], record[2]}, {record[4], record[5]}};
}

void spline3d_sample(std::int32_t id, std::int32_t mode, double t, Sample& s) {
  CMDSTA.evaluation[EVAL_PARAM] = static_cast<float>(t);
  const std::int32_t request[2] = {mode, id};
  eval_3d_spline_at_param(request);
  const float* c = &CMDSTA.evaluation[EVAL_POINT];
  const float* d = &CMDSTA.evaluation[EVAL_DERIV];
  s = {{c[0], c[1]}, {d[0], d[1]}};
}

struct ParameterSearch {
  std::int32_t id;
  SampleFn fn;
  const double* p;  // the point whose feet are sought
  const double* rank;  // the point the feet are ranked by
  std::int32_t mode = -2;
  std::int32_t evaluations = 0;

  // Evaluates at t; g = D . (p - C); true when the point is a foot.
  bool evaluate(double t, Sample& s, double& g) {
    fn(id, mode, t, s);
    mode = 2;
    ++evaluations;
    g = s.d[0] * (p[0] - s.c[0]) + s.d[1] * (p[1] - s.c[1]);
    double dd = s.d[0] * s.d[0] + s.d[1] * s.d[1];
    if (dd == 0.0) dd = 1e-10;
    return g * g / dd <= 1e-10;
  }

  bool exhausted() const { return evaluations >= kMaxEvaluations; }

  void run(double out[2]);
};

// Scans the parameter range in 32 steps for sign changes of the
// perpendicular test, closing in on each by reversing with a quarter step;
// each foot found becomes a candidate and the scan goes on beyond it. When
// the range holds no foot at all, the curve is followed beyond both ends.
void ParameterSearch::run(double out[2]) {
  eu04(id);
  const double t0 = entity_real(RANGE_START), t1 = entity_real(RANGE_END);
  const double h = (t1 - t0) / 32.0;
  struct Candidate {
    double c[2];
    double dist;
  };
  std::array<Candidate, 10> candidates{};
  std::size_t found = 0;
  std::int32_t sign_changes = 0;
  bool sign_change_seen = false;
  double lower = t0, g_lower = 0.0;
  bool first_scan = true;
  double t = t0;
  Sample at_t;

  const auto give = [&](const double c[2]) {
    out[0] = c[0];
    out[1] = c[1];
  };
  const auto give_best = [&]() {
    std::size_t best = 0;
    for (std::size_t i = 1; i < found; ++i)
      if (candidates[i].dist < candidates[best].dist) best = i;
    give(candidates[best].c);
  };

  for (;;) {
    double step = h, g_prev = 0.0, t_prev = t;
    bool first = true;
    for (;;) {
      double g = 0.0;
      if (evaluate(t, at_t, g)) break;
      if (first) {
        g_prev = g;
        first = false;
        if (first_scan) g_lower = g;
      } else if (g * g_prev <= 0.0) {
        if (++sign_changes > 15000) break;
        step = (t_prev - t) / 4.0;
        g_prev = g;
        sign_change_seen = true;
      } else if (t >= t1) {
        if (found > 0) return give_best();
        if (!sign_change_seen) {
          // No foot in the range: try one step further before its start.
          const double tb = lower - h;
          Sample below;
          double gb = 0.0;
          if (evaluate(tb, below, gb)) return give(below.c);
          if (gb * g_lower <= 0.0) {
            step = (lower - tb) / 4.0;
            lower = tb;
            g_prev = gb;
            sign_change_seen = true;
            t = tb;
            at_t = below;
          } else {
            lower = tb;
            g_lower = gb;
          }
        }
      }
      if (exhausted()) {
        if (found > 0) return give_best();
        return give(at_t.c);
      }
      // The scan stops where its step no longer moves t.
      const double next = t + step;
      if (static_cast<float>(next) == static_cast<float>(t)) break;
      t_prev = t;
      t = next;
    }
    if (found == 0 && (t < t0 || t >= t1)) return give(at_t.c);
    candidates[found] = {{at_t.c[0], at_t.c[1]}, squared_2d(at_t.c, rank)};
    if (++found == candidates.size() || exhausted()) return give_best();
    t += h;
    first_scan = false;
  }
}

// ---- Conic search ------------------------------------------------------------------------

struct ConicSearch {
  std::int32_t id;
  const double* p;  // the point whose foot is sought
  std::int32_t mode = -2;
  std::int32_t evaluations = 0;

  void point(double h, double c[2]) {
    double record[7] = {h, 0, 0, 0, 0, 0, 0};
    const std::int32_t request[2] = {mode, id};
    eval_conic_d(request, record);
    mode = 2;
    ++evaluations;
    c[0] = record[1];
    c[1] = record[2];
  }

  // The perpendicular test at h with the tangent by central difference;
  // c the point at h.
  double test(double h, double c[2]) {
    double a[2], b[2];
    point(h + 0.0001, a);
    point(h - 0.0001, b);
    point(h, c);
    return (a[0] - b[0]) * (p[0] - c[0]) + (a[1] - b[1]) * (p[1] - c[1]);
  }

  // One pass from h: a sign change reverses the step at a fifth; the pass
  // ends at a foot, after six steps in a row without a sign change or after
  // 15000 such steps. c = the point where it ends.
  void pass(double h, double step, double c[2]) {
    double v_prev = test(h, c);
    if (std::fabs(v_prev) <= 1e-8) return;
    std::int32_t run = 0, total = 0;
    while (evaluations < kMaxEvaluations) {
      h += step;
      const double v = test(h, c);
      if (std::fabs(v) <= 1e-8) return;
      if (v * v_prev <= 0.0) {
        step /= -5.0;
        run = 0;
      } else if (++run >= 6 || ++total >= 15000) {
        return;
      }
      v_prev = v;
    }
  }

  // An ellipse: the nearest of four points around it to rank starts a pass
  // that first goes the way the distance to rank falls.
  void ellipse_pass(const double rank[2], double c[2]) {
    double h = 0.785398163375, best_h = h, best = 0.0;
    for (int k = 0; k < 4; ++k) {
      if (k > 0) h += 1.57079632675;
      double q[2];
      point(h, q);
      const double d = squared_2d(q, rank);
      if (k == 0 || d < best) {
        best = d;
        best_h = h;
      }
    }
    double ahead[2], behind[2];
    point(best_h + 0.0001, ahead);
    point(best_h - 0.0001, behind);
    double step = 1.57079632675 / 5.0;
    if (squared_2d(behind, rank) < squared_2d(ahead, rank)) step = -step;
    pass(best_h, step, c);
  }

  // Passes from each end of [start, end] towards the other; the end point
  // nearer to rank (the first on a tie).
  void two_passes(double start, double end, const double rank[2], double c[2]) {
    double c2[2];
    pass(start, (end - start) / 5.0, c);
    pass(end, (start - end) / 5.0, c2);
    if (squared_2d(c2, rank) < squared_2d(c, rank)) std::copy(c2, c2 + 2, c);
  }
};

// The conic search; near: the choices are made by the distance to rank and
// the ellipse gets a second pass.
void conic_search(std::int32_t id, const double p[2], const double rank[2], bool near, double out[2]) {
  eu04(id);
  const std::int32_t kind = entity_int(0);
  double start = entity_real(RANGE_START), end = entity_real(RANGE_END);
  ConicSearch search{id, p};
  if (kind == CONIC_ELLIPSE) {
    search.ellipse_pass(rank, out);
    if (near) {
      double c2[2];
      search.pass(kTwoPi, -kTwoPi / 5.0, c2);
      if (squared_2d(c2, rank) < squared_2d(out, rank)) std::copy(c2, c2 + 2, out);
    }
    return;
  }
  if (!near && kind == CONIC_PARABOLA) {
    start *= 3.0;
    end *= 3.0;
  }
  if (!near && kind == CONIC_HYPERBOLA) {
    // The branch the stored range starts on, from its vertex outwards.
    const double deg = CMDSTA.deg_to_rad;
    const bool first_branch = start >= 0.0 && start <= 89.0 * deg;
    start = first_branch ? 0.0 : 271.0 * deg;
    end = first_branch ? 89.0 * deg : 449.0 * deg;
  }
  search.two_passes(start, end, rank, out);
}

// ---- 3-D strings -------------------------------------------------------------------------

using Point3 = std::array<float, 3>;

// The points of a 3-D string's records as one chain, each record going on
// from the last point of the one before. The records are read in turn.
std::vector<Point3> string3d_chain(std::int32_t id) {
  eu04(id);
  const std::int32_t records =
      std::clamp(entity_int(0), 0, std::min(std::max(ENTHDR.int_count - 1, 0), kMaxStringRecords));
  std::array<std::int32_t, kMaxStringRecords> ids{};
  for (std::int32_t i = 0; i < records; ++i) ids[static_cast<std::size_t>(i)] = entity_int(1 + i);
  std::vector<Point3> chain;
  for (std::int32_t i = 0; i < records; ++i) {
    eu04(ids[static_cast<std::size_t>(i)]);
    const std::int32_t stride = point_record_stride();
    const std::int32_t count = point_record_count();
    for (std::int32_t k = 0; k < count; ++k) {
      Point3 q;
      entity_reals(k * stride, 3, q.data());
      chain.push_back(q);
    }
  }
  return chain;
}

// ---- Line-and-arc strings ------------------------------------------------------------------

struct StringBest {
  float* out;
  float& dist2;
  std::int32_t* where;
  const float* p;
  bool any = false;

  void offer(const float c[2], std::int32_t int_word, std::int32_t real_word) {
    const float d = squared_2d(p, c);
    // The first candidate always counts, whatever its distance.
    if (any && !(d < dist2)) return;
    any = true;
    out[0] = c[0];
    out[1] = c[1];
    dist2 = d;
    where[0] = ENTHDR.int_offset + int_word;
    where[1] = ENTHDR.real_offset + real_word;
  }
};

void line_run_candidates(std::int32_t run, std::int32_t first_real, std::int32_t segments, StringBest& best) {
  for (std::int32_t j = 0; j < segments; ++j) {
    const std::int32_t at = first_real + 2 * j;
    float a[2], b[2], foot[2], u = 0.0f;
    entity_reals(at, 2, a);
    entity_reals(at + 2, 2, b);
    gm01e(a, b, best.p, foot, u);
    if (u < 0.0f) std::copy(a, a + 2, foot);
    if (u > 1.0f) std::copy(b, b + 2, foot);
    best.offer(foot, run, at);
  }
}

void arc_run_candidates(std::int32_t run, std::int32_t first_real, std::int32_t arcs, StringBest& best) {
  for (std::int32_t j = 0; j < arcs; ++j) {
    const std::int32_t at = first_real + 5 * j;
    float w[5];
    entity_reals(at, 5, w);
    float a[2] = {w[0] * CMDSTA.deg_to_rad, w[1] * CMDSTA.deg_to_rad};
    normalize_angle_pair(1, a);
    const float circle[3] = {w[2], w[3], w[4]};
    float c[2];
    gm01c(circle, best.p, c);
    double angle = at2pi_d(static_cast<double>(c[1]) - circle[1], static_cast<double>(c[0]) - circle[0]);
    if (angle < a[0]) angle += kTwoPi;
    if (!(angle < a[1])) {
      // Outside the arc: the end across the nearer part of the gap.
      const float e = (angle - a[1] <= a[0] + kTwoPi - angle) ? a[1] : a[0];
      gm08(c, circle, circle[2], e);
    }
    best.offer(c, run, at);
  }
}

// The x, y of a point entity in the current view.
void point_in_current_view(std::int32_t id, float out[2]) {
  float q[3];
  gm03t(id, q);
  out[0] = q[0];
  out[1] = q[1];
}

}  // namespace

// ---- Exported -------------------------------------------------------------------------

void gm01l(std::int32_t id, const float p[2], float out[2]) {
  eu02(id);
  const double pd[2] = {p[0], p[1]};
  double nd[2] = {out[0], out[1]};
  float t = 0.0f;
  switch (ENTHDR.entity_type) {
    case TYPE_POINT: return point_in_current_view(id, out);
    case TYPE_LINE: return gm01b(id, p, out);
    case TYPE_ARC: return gm01d(id, p, out);
    case TYPE_CONIC: nearest_on_conic(id, pd, nd); break;
    case TYPE_PLANAR_SPLINE: nearest_on_planar_spline(id, pd, nd); break;
    case TYPE_2D_STRING: return gm01p(id, p, out, t);
    case TYPE_3D_SPLINE: nearest_on_3d_spline(id, pd, nd); break;
    // The model-space search would need a depth the caller does not give:
    // the string is searched as the current view shows it.
    case TYPE_3D_STRING: nearest_on_3d_string_in_view(id, pd, nd); break;
    default: return;
  }
  narrow(nd, out);
}

void gm01b(std::int32_t id, const float p[2], float out[2]) {
  float seg[4];
  gm05a(id, seg);
  double pd[2], od[2];
  widen(p, pd);
  nearest_on_line_d(seg, pd, od);
  narrow(od, out);
}

void gm01d(std::int32_t id, const float p[2], float out[2]) {
  float c[4];
  gm04(id, c);
  const float r = c[3];
  double pd[2], od[2];
  widen(p, pd);
  if (ENTHDR.subtype == ARC_UPRIGHT && ENTHDR.view == VIEWST.current_view) {
    // Seen in its own view the upright circle is its diameter at the phase.
    const float b = entity_real(ARC_PHASE);
    const float seg[4] = {c[0] + r * std::cos(b), c[1] + r * std::sin(b), c[0] - r * std::cos(b),
                          c[1] - r * std::sin(b)};
    nearest_on_line_d(seg, pd, od);
  } else {
    const float circle[3] = {c[0], c[1], r};
    nearest_on_circle_d(circle, pd, od);
  }
  narrow(od, out);
}

void gm01p(std::int32_t id, const float p[2], float out[2], float& t) {
  eu04(id);
  const std::int32_t n = string2d_stored_point_count();
  if (n < 1) return;
  float best[2];
  entity_reals(STRING2D_POINTS, 2, best);
  float best_d = squared_2d(p, best);
  float best_t = 1.0f;
  for (std::int32_t i = 1; i < n; ++i) {
    float a[2], b[2], foot[2], u = 0.0f;
    entity_reals(STRING2D_POINTS + 2 * (i - 1), 2, a);
    entity_reals(STRING2D_POINTS + 2 * i, 2, b);
    gm01e(a, b, p, foot, u);
    if (u < 0.0f) {
      u = 0.0f;
      std::copy(a, a + 2, foot);
    } else if (u > 1.0f) {
      u = 1.0f;
      std::copy(b, b + 2, foot);
    }
    const float d = squared_2d(p, foot);
    if (d < best_d) {
      best_d = d;
      std::copy(foot, foot + 2, best);
      best_t = static_cast<float>(i) + u;
    }
  }
  std::copy(best, best + 2, out);
  t = best_t;
}

void gm01r(std::int32_t id, const float p[3], float out[3], float& t) {
  const std::vector<Point3> chain = string3d_chain(id);
  if (chain.empty()) return;
  if (chain.size() == 1) {
    std::copy(chain[0].begin(), chain[0].end(), out);
    t = 1.0f;
    return;
  }
  const std::size_t segments = chain.size() - 1;
  bool found = false;
  float best_d = 0.0f;
  for (std::size_t k = 1; k <= segments; ++k) {
    const float* a = chain[k - 1].data();
    const float* b = chain[k].data();
    float foot[3], u = 0.0f;
    gm01q(a, b, p, foot, u);
    if (k > 1) {
      // Only the first segment keeps a foot before its start, only the
      // last one a foot beyond its end.
      if (u < 0.0f) {
        u = 0.0f;
        std::copy(a, a + 3, foot);
      } else if (u > 1.0f && k < segments) {
        u = 1.0f;
        std::copy(b, b + 3, foot);
      }
    }
    float d = 0.0f;
    gm07c(p, foot, 2, d);
    // The first segment's foot is taken whatever it is; later feet replace
    // it when it lay off its segment, or when they are not farther.
    if (k > 1 && found && d > best_d) continue;
    std::copy(foot, foot + 3, out);
    t = static_cast<float>(k) + u;
    best_d = d;
    found = k > 1 || (u >= 0.0f && u <= 1.0f);
  }
}

void gm01s(std::int32_t id, const float p[2], float out[2], float& dist2, std::int32_t where[2]) {
  eu04(id);
  dist2 = 99999.0f;
  const std::int32_t runs = std::clamp(entity_int(0), 0, std::max(ENTHDR.int_count - 1, 0));
  StringBest best{out, dist2, where, p};
  std::int64_t real = 1;
  for (std::int32_t k = 1; k <= runs; ++k) {
    const std::int64_t count = entity_int(k);
    const std::int64_t words = count > 0 ? 2 * (count + 1) : -5 * count;
    // A run that claims more reals than the string holds ends the walk.
    if (real + words > ENTHDR.real_count) break;
    const auto at = static_cast<std::int32_t>(real);
    if (count > 0) line_run_candidates(k, at, static_cast<std::int32_t>(count), best);
    if (count < 0) arc_run_candidates(k, at, static_cast<std::int32_t>(-count), best);
    real += words;
  }
}

void nearest_on_line_d(const float seg[4], const double p[2], double out[2]) {
  float s[4] = {seg[0], seg[1], seg[2], seg[3]};
  double a[4];
  pconv(s, a, 4, 0);
  const double dx = a[2] - a[0], dy = a[3] - a[1];
  const double dd = std::max(dx * dx + dy * dy, 1e-25);
  const double t = (dx * (p[0] - a[0]) + dy * (p[1] - a[1])) / dd;
  out[0] = a[0] + t * dx;
  out[1] = a[1] + t * dy;
}

void nearest_on_circle_d(const float circle[3], const double p[2], double out[2]) {
  const double cx = circle[0], cy = circle[1], r = circle[2];
  const double dx = p[0] - cx, dy = p[1] - cy;
  const double len = std::sqrt(dx * dx + dy * dy);
  if (len == 0.0) {
    out[0] = cx;
    out[1] = cy;
    return;
  }
  out[0] = cx + dx * r / len;
  out[1] = cy + dy * r / len;
}

void nearest_on_conic(std::int32_t id, const double p[2], double out[2]) { conic_search(id, p, p, false, out); }

void nearest_on_planar_spline(std::int32_t id, const double p[2], double out[2]) {
  ParameterSearch{id, planar_spline_sample, p, p}.run(out);
}

void nearest_on_3d_spline(std::int32_t id, const double p[2], double out[2]) {
  ParameterSearch{id, spline3d_sample, p, p}.run(out);
}

void nearest_on_3d_string_in_view(std::int32_t id, const double p[2], double out[2]) {
  float m[12];
  gm14(VIEWST.model_view, VIEWST.current_view, m);
  double md[12];
  std::copy(m, m + 12, md);
  const std::vector<Point3> chain = string3d_chain(id);
  std::vector<std::array<double, 3>> seen(chain.size());
  for (std::size_t i = 0; i < chain.size(); ++i) {
    const double q[3] = {chain[i][0], chain[i][1], chain[i][2]};
    gm15_d(q, md, seen[i].data());
  }
  if (seen.size() == 1) {
    out[0] = seen[0][0];
    out[1] = seen[0][1];
  }
  bool inside = false;
  double best = 0.0, last_foot[2] = {0.0, 0.0}, last_d = 0.0;
  for (std::size_t k = 1; k < seen.size(); ++k) {
    const double* a = seen[k - 1].data();
    const double* b = seen[k].data();
    const double dx = b[0] - a[0], dy = b[1] - a[1];
    const double u = (dx * (p[0] - a[0]) + dy * (p[1] - a[1])) / std::max(dx * dx + dy * dy, 1e-5);
    const double foot[2] = {a[0] + u * dx, a[1] + u * dy};
    const double d = squared_2d(p, foot);
    const bool within = u >= 0.0 && u <= 1.0;
    if (k == 1 || (within && (!inside || d <= best))) {
      out[0] = foot[0];
      out[1] = foot[1];
      best = d;
      inside = inside || within;
    }
    std::copy(foot, foot + 2, last_foot);
    last_d = d;
  }
  if (seen.size() > 1 && !inside && last_d <= best) std::copy(last_foot, last_foot + 2, out);
}

void project_point_to_entity_near(std::int32_t id, const float p[2], float out[2], const float q[2]) {
  eu02(id);
  double pd[2], qd[2], od[2] = {out[0], out[1]};
  widen(p, pd);
  widen(q, qd);
  float t = 0.0f;
  switch (ENTHDR.entity_type) {
    case TYPE_POINT: return point_in_current_view(id, out);
    case TYPE_LINE: return gm01b(id, p, out);
    case TYPE_ARC: {
      float circle[3];
      circle_in_current_view(id, circle);
      nearest_on_circle_near_d(circle, pd, od, qd);
      break;
    }
    case TYPE_CONIC:
      nearest_on_conic_near(id, pd, qd);
      std::copy(qd, qd + 2, od);
      break;
    case TYPE_PLANAR_SPLINE: nearest_on_planar_spline_near(id, pd, od, qd); break;
    case TYPE_2D_STRING: return gm01p(id, p, out, t);
    default: return;
  }
  narrow(od, out);
}

void nearest_on_circle_near_d(const float circle[3], const double p[2], double out[2], const double q[2]) {
  double towards[2];
  nearest_on_circle_d(circle, p, towards);
  const double away[2] = {2.0 * circle[0] - towards[0], 2.0 * circle[1] - towards[1]};
  const double* nearer = squared_2d(away, q) < squared_2d(towards, q) ? away : towards;
  out[0] = nearer[0];
  out[1] = nearer[1];
}

void nearest_on_planar_spline_near(std::int32_t id, const double p[2], double out[2], const double q[2]) {
  ParameterSearch{id, planar_spline_sample, p, q}.run(out);
}

void nearest_on_conic_near(std::int32_t id, const double p[2], double q[2]) {
  const double rank[2] = {q[0], q[1]};
  conic_search(id, p, rank, true, q);
}
