// Planar spline fitting and the B-spline basis.
//
// Sections: end angles; chords and slopes; curvature matching with free ends;
// fairing; entity data; B-spline basis.
#include "engine/geom/spline_fitting.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/geom/plane_primitives.h"
#include "engine/geom/turn_tests.h"
#include "engine/geom/vector_math.h"
#include "engine/store/saved_state.h"

BsplineKnots bspline_knots;

namespace {

constexpr float HALF_PI = 1.5707964f;
constexpr float PI_F = 3.1415927f;
constexpr float TWO_PI = 6.2831855f;
constexpr float MATCHED = 0.001f;  // relative curvature mismatch accepted
constexpr float SMALLEST_CURVATURE_SUM = 0.004f;
constexpr std::int32_t MOST_NEWTON_STEPS = 7;
constexpr float FREE_END_TURN = 0.577f;  // tangent of 30 degrees
constexpr std::int32_t MOST_FAIRING_PASSES = 41;
constexpr float FAIRED = 0.0001f;

float wrap_once(float a) {
  if (a < 0) return a + TWO_PI;
  if (a >= TWO_PI) return a - TWO_PI;
  return a;
}

// The tangent direction at p of the circle through p, m and o (the chord
// direction o - p ... given as the fallback when they are collinear).
float end_tangent(const float tri[6], const float end[2], float dx, float dy) {
  float circle[3];
  std::int32_t on_line = 0;
  gm37(tri, circle, on_line);
  if (on_line == 1) return at2pi(dy, dx);
  std::int32_t ccw = 0;
  gm36(tri, ccw);
  const float radial = at2pi(end[1] - circle[1], end[0] - circle[0]);
  return ccw == 1 ? radial + HALF_PI : radial + HALF_PI - PI_F;
}

// The slope of a tangent at angle d from its chord. d is first taken to the
// half turn nearest 0 (a tangent pointing backwards has the same slope), so
// that an angle of pi gives exactly 0.
float slope_of_angle(float d) {
  d -= PI_F * std::nearbyint(d / PI_F);
  return std::sin(d) / gm26f(std::cos(d));
}

void span_curvatures(PlanarSplineWork& w, std::int32_t j) {
  if (w.second_derivatives) {
    const float L = gm26f(w.chord[j]);
    w.k0[j] = -(4 * w.s0[j] + 2 * w.s1[j]) / L;
    w.k1[j] = (2 * w.s0[j] + 4 * w.s1[j]) / L;
    return;
  }
  w.k0[j] = cubic_span_start_curvature(w.s0[j], w.s1[j], w.chord[j]);
  w.k1[j] = cubic_span_end_curvature(w.s0[j], w.s1[j], w.chord[j]);
}

// Steps 2-5: chords, the points two ahead in each chord's frame, end and
// interior slopes.
void chords_and_slopes(const PlanarSplineInput& in, PlanarSplineWork& w) {
  const std::int32_t n = in.n, spans = n - 1;
  for (std::int32_t j = 0; j < spans; ++j) {
    const float dx = w.x[j + 1] - w.x[j], dy = w.y[j + 1] - w.y[j];
    w.chord[j] = std::sqrt(dx * dx + dy * dy);
    w.angle[j] = at2pi(dy, dx);
  }
  // A zero-length chord has no direction of its own: it takes the chord
  // before it, or for a first chord the first one after it with a length.
  for (std::int32_t j = 0; j < spans; ++j) {
    if (w.chord[j] != 0) continue;
    if (j > 0) {
      w.angle[j] = w.angle[j - 1];
    } else {
      for (std::int32_t k = 1; k < spans; ++k)
        if (w.chord[k] != 0) {
          w.angle[0] = w.angle[k];
          break;
        }
    }
  }
  for (std::int32_t j = 0; j + 2 < n; ++j) {
    float p[2] = {w.x[j + 2], w.y[j + 2]};
    const float origin[2] = {w.x[j], w.y[j]};
    gm34(p, origin, -w.angle[j]);
    w.ahead[j][0] = p[0] - origin[0];
    w.ahead[j][1] = p[1] - origin[1];
  }
  // Start slope.
  if (in.start_flag != 0) {
    w.s0[0] = slope_of_angle(in.start_angle - w.angle[0]);
  } else if (n >= 3) {
    const float xs[3] = {0, w.chord[0], w.ahead[0][0]};
    const float ys[3] = {0, 0, w.ahead[0][1]};
    gm20(2, 1, xs, ys, w.s0[0]);
  } else {
    w.s0[0] = 0;
  }
  // End slope.
  if (in.end_flag != 0) {
    w.s1[spans - 1] = slope_of_angle(in.end_angle - w.angle[spans - 1]);
  } else if (n >= 3) {
    const std::int32_t j = spans - 2;  // chord N-2
    const float xs[3] = {0, w.chord[j], w.ahead[j][0]};
    const float ys[3] = {0, 0, w.ahead[j][1]};
    float slope = 0;
    gm20(1, 3, xs, ys, slope);
    const float last_chord = w.ahead[j][1] / gm26f(w.ahead[j][0] - w.chord[j]);
    w.s1[spans - 1] = gm24f(slope, last_chord);
  } else {
    w.s1[spans - 1] = 0;
  }
  // Interior points.
  for (std::int32_t j = 0; j + 1 < spans; ++j) {
    const float L = w.chord[j], next = w.chord[j + 1];
    const float xa = w.ahead[j][0], ya = w.ahead[j][1];
    w.s1[j] = L * L * ya / gm26f(next * next * L + (xa - L) * L * L);
    w.s0[j + 1] = transfer_slope_between_chords(w.s1[j], w.angle[j], w.angle[j + 1]);
  }
  for (std::int32_t j = 0; j + 1 < spans; ++j) {
    if (w.chord[j + 1] != 0) continue;
    w.s1[j] = 0;
    w.s0[j + 1] = 0;
    w.s1[j + 1] = 0;
  }
  for (std::int32_t j = 0; j < spans; ++j) span_curvatures(w, j);
}

float relative_mismatch(const PlanarSplineWork& w, std::int32_t j) {
  const float d = w.k0[j + 1] - w.k1[j];
  return std::fabs(d) / std::max(std::fabs(w.k0[j + 1] + w.k1[j]), SMALLEST_CURVATURE_SUM);
}

// Steps 6-8; returns the error code.
std::int32_t match_curvatures(const PlanarSplineInput& in, PlanarSplineWork& w) {
  const std::int32_t spans = in.n - 1;
  for (;;) {
    std::int32_t worst = -1;
    float largest = -1;
    for (std::int32_t j = 0; j + 1 < spans; ++j) {
      const float r = relative_mismatch(w, j);
      if (r >= largest) {
        largest = r;
        worst = j;
      }
    }
    if (worst < 0 || largest <= MATCHED) return FIT_OK;
    const std::int32_t a = worst, b = worst + 1;  // spans before and after point worst + 2
    if (++w.adjustments[b] > SPLINE_FIT_MAX_POINTS) return FIT_TOO_MANY_ADJUSTMENTS;
    const float g = -4 * (w.chord[a] + w.chord[b]) / gm26f(w.chord[a] * w.chord[b]);
    for (std::int32_t step = 0; step < MOST_NEWTON_STEPS; ++step) {
      const float d = w.k0[b] - w.k1[a];
      if (std::fabs(d) < MATCHED * std::fabs(w.k0[b] + w.k1[a])) break;
      turn_spline_tangent(w, worst + 2, w.s1[a] - d / g);
    }
    // Free ends: a gentle turn next to an end whose angle was not given
    // makes the end span symmetric, blended towards its neighbour.
    if (a == 0 && in.start_flag == 0 && spans >= 2 &&
        std::fabs(w.ahead[0][1] / gm26f(w.ahead[0][0] - w.chord[0])) <= FREE_END_TURN) {
      const float r = w.chord[1] == 0 ? 1.0f : w.chord[0] / w.chord[1];
      w.s0[0] = -w.s1[0] + blend_free_end_slope(r, w.s0[1], w.s1[1]);
      span_curvatures(w, 0);
    }
    const std::int32_t last = spans - 1;
    if (b == last && in.end_flag == 0 && spans >= 2 &&
        std::fabs(w.ahead[last - 1][1] / gm26f(w.ahead[last - 1][0] - w.chord[last - 1])) <= FREE_END_TURN) {
      const float r = w.chord[last - 1] == 0 ? 1.0f : w.chord[last] / w.chord[last - 1];
      w.s1[last] = -w.s0[last] + blend_free_end_slope(r, w.s0[last - 1], w.s1[last - 1]);
      span_curvatures(w, last);
    }
  }
}

}  // namespace

// ---- End angles ---------------------------------------------------------------

void planar_spline_end_angles(std::int32_t n, const float* xs, const float* ys, std::int32_t& start_flag,
                              std::int32_t& end_flag, float& start_angle, float& end_angle) {
  if (n < 2) return;
  if (start_flag == 0) {
    if (n >= 3) {
      const float tri[6] = {xs[0], ys[0], xs[1], ys[1], xs[2], ys[2]};
      const float end[2] = {xs[0], ys[0]};
      start_angle = end_tangent(tri, end, xs[0] - xs[1], ys[0] - ys[1]);
    } else {
      start_angle = at2pi(ys[1] - ys[0], xs[1] - xs[0]);
    }
    start_flag = 1;
  }
  if (end_flag == 0) {
    const std::int32_t l = n - 1;
    if (n >= 3) {
      const float tri[6] = {xs[l - 2], ys[l - 2], xs[l - 1], ys[l - 1], xs[l], ys[l]};
      const float end[2] = {xs[l], ys[l]};
      end_angle = end_tangent(tri, end, xs[l - 1] - xs[l], ys[l - 1] - ys[l]);
    } else {
      end_angle = at2pi(ys[1] - ys[0], xs[1] - xs[0]);
    }
    end_flag = 1;
  }
  start_angle = wrap_once(start_angle);
  end_angle = wrap_once(end_angle);
}

// ---- Slopes ---------------------------------------------------------------------

float transfer_slope_between_chords(float s, float from_angle, float to_angle) {
  const float d = from_angle - to_angle;
  const float c = std::cos(d), sn = std::sin(d);
  return (sn + s * c) / gm26f(c - s * sn);
}

void turn_spline_tangent(PlanarSplineWork& w, std::int32_t point, float slope) {
  if (point < 2 || point > SPLINE_FIT_MAX_POINTS - 1) return;
  const std::int32_t a = point - 2, b = point - 1;  // the spans ending and starting at the point
  w.s1[a] = slope;
  w.s0[b] = transfer_slope_between_chords(slope, w.angle[a], w.angle[b]);
  span_curvatures(w, a);
  span_curvatures(w, b);
}

float blend_free_end_slope(float r, float a, float b) {
  const float w = std::max(r * r * (1.5f - r) - 0.02f, 0.0f);
  const float q = std::fabs(a * b) + 1;
  return (a + b) * w / (q * q);
}

std::int32_t solve_planar_spline_slopes(const PlanarSplineInput& in, PlanarSplineWork& w) {
  if (in.n < 2 || in.n > SPLINE_FIT_MAX_POINTS) return FIT_TOO_FEW_POINTS;
  w = PlanarSplineWork{};
  std::copy(in.xs, in.xs + in.n, w.x);
  std::copy(in.ys, in.ys + in.n, w.y);
  float movement = 1.0001f;
  for (std::int32_t pass = 0;; ++pass) {
    // Spans are cubics over their chords, and with steep end tangents
    // (zig-zag points such as (0, 0), (3, 2), (6, 1), (9, 3), (12, 0)) no
    // tangents may make their curvature continuous: the matching then runs
    // out of adjustments. The points are still fitted, matching the second
    // derivatives along the chords instead (the small-slope form of the
    // curvature, whose matching always settles), rather than refused.
    w.second_derivatives = false;
    chords_and_slopes(in, w);
    std::int32_t error = match_curvatures(in, w);
    if (error == FIT_TOO_MANY_ADJUSTMENTS) {
      w.second_derivatives = true;
      std::fill(w.adjustments, w.adjustments + SPLINE_FIT_MAX_POINTS, 0);
      chords_and_slopes(in, w);
      error = match_curvatures(in, w);
    }
    if (error != FIT_OK) return error;
    if (in.tolerance <= 0 || pass >= MOST_FAIRING_PASSES || movement <= FAIRED) return FIT_OK;
    movement = fair_spline_points(in, w);
    std::fill(w.adjustments, w.adjustments + SPLINE_FIT_MAX_POINTS, 0);
  }
}

// ---- Fairing ---------------------------------------------------------------------

float fair_spline_points(const PlanarSplineInput& in, PlanarSplineWork& w) {
  const std::int32_t n = std::clamp(in.n, 0, SPLINE_FIT_MAX_POINTS);
  float nx[SPLINE_FIT_MAX_POINTS], ny[SPLINE_FIT_MAX_POINTS];
  std::copy(w.x, w.x + n, nx);
  std::copy(w.y, w.y + n, ny);
  const std::int32_t fixed_count = std::clamp(in.fixed_count, 0, SPLINE_FIT_MAX_POINTS);
  std::int32_t f = 0;
  float largest = 0;
  for (std::int32_t k = 2; k <= n - 1; ++k) {  // point numbers from 1
    while (f < fixed_count && in.fixed[f] < k) ++f;
    if (f < fixed_count && in.fixed[f] == k) continue;  // movement 0
    const std::int32_t p = k - 1, prev = k - 2;  // 0-based point, span k-1
    const float xa = w.ahead[prev][0], ya = w.ahead[prev][1];
    const float D2 = xa * xa + ya * ya;
    const float D = std::sqrt(D2);
    const float m = ya / gm26f(xa);
    const float gD = gm26f(D);
    const float normal[2] = {(w.y[p - 1] - w.y[p + 1]) / gD, (w.x[p + 1] - w.x[p - 1]) / gD};
    const float tangent_next = transfer_slope_between_chords(w.s1[p], w.angle[p], w.angle[prev]);
    const float a = gm24f(w.s0[prev], m);
    const float b = gm24f(tangent_next, m);
    const float A3 = (a + b) / gm26f(D2);
    const float A2 = -(2 * a + b) / gD;
    // The fair offset is taken at the foot of the point on its neighbours' line.
    const float Lp = w.chord[prev], Ln = w.chord[p];
    const float X = (D2 + Lp * Lp - Ln * Ln) / gm26f(2 * D);
    const float h = a * X + A2 * X * X + A3 * X * X * X;
    const float e = -ya * Lp / gD;
    const float delta = (h - e) / 2;
    float x = w.x[p], y = w.y[p];
    if (in.fairing_mode == 2) {
      x += delta;
    } else if (in.fairing_mode == 3) {
      y += delta;
    } else {
      x += delta * normal[0];
      y += delta * normal[1];
    }
    float dx = x - in.xs[p], dy = y - in.ys[p];
    if (in.fairing_mode == 2) dy = 0;
    if (in.fairing_mode == 3) dx = 0;
    float deviation = std::sqrt(dx * dx + dy * dy);
    if (deviation > in.tolerance) {
      const float s = in.tolerance / deviation;
      x = in.xs[p] + dx * s;
      y = in.ys[p] + dy * s;
      if (in.fairing_mode == 2) y = w.y[p];
      if (in.fairing_mode == 3) x = w.x[p];
      deviation = in.tolerance;
    }
    nx[p] = x;
    ny[p] = y;
    largest = std::max(largest, std::fabs(deviation - w.deviation[p]) / gD);
    w.deviation[p] = deviation;
  }
  std::copy(nx, nx + n, w.x);
  std::copy(ny, ny + n, w.y);
  return largest;
}

// ---- Entity data -------------------------------------------------------------------

void emit_planar_spline_data(const PlanarSplineInput& in, const PlanarSplineWork& w, PlanarSplineData& out) {
  const std::int32_t n = std::clamp(in.n, 2, SPLINE_FIT_MAX_POINTS), spans = n - 1;
  out.int_count = 2 * n;
  out.ints[0] = n;
  for (std::int32_t j = 0; j < spans; ++j) {
    const float L = gm26f(w.chord[j]);
    const float A = -(4 * w.s0[j] + 2 * w.s1[j]) / L;
    const float c = gm26f(std::max(std::fabs(A), std::fabs(A + 6 * (w.s0[j] + w.s1[j]) / L)));
    const float h = gm26f(std::sqrt(std::fabs(0.008f * CMDSTA.units_scale / c)));
    out.ints[1 + j] = static_cast<std::int32_t>(std::clamp(w.chord[j] / h + 2, 0.0f, 1.0e6f));
  }
  std::copy(in.carried, in.carried + n, out.ints + n);

  float* r = out.reals;
  out.real_count = 10 + 6 * spans;
  float running = 0;
  for (std::int32_t j = 0; j < spans; ++j) {
    float* rec = r + 9 + 6 * j;
    rec[0] = running;
    rec[1] = w.x[j];
    rec[2] = w.y[j];
    rec[3] = w.angle[j];
    rec[4] = w.s0[j];
    rec[5] = w.s1[j];
    running += w.chord[j];
  }
  r[0] = 0;
  r[1] = running;
  r[2] = running;
  r[3] = w.x[0];
  r[4] = w.y[0];
  r[5] = w.x[n - 1];
  r[6] = w.y[n - 1];
  r[7] = in.depth;
  r[8] = in.offset;
  r[9 + 6 * spans] = running;
  if (in.offset != 0) {
    // The ends move sideways along the normal of the end tangent.
    const auto move = [&](float* p, float s, float q) {
      const float len = std::sqrt(1 + s * s);
      float nrm[2] = {-s / len, 1 / len};
      const float origin[2] = {0, 0};
      gm34(nrm, origin, q);
      p[0] += in.offset * nrm[0];
      p[1] += in.offset * nrm[1];
    };
    move(r + 3, w.s0[0], w.angle[0]);
    move(r + 5, w.s1[spans - 1], w.angle[spans - 1]);
  }
}

std::int32_t fit_planar_spline(PlanarSplineInput& in, PlanarSplineData& out) {
  if (in.n < 2 || in.n > SPLINE_FIT_MAX_POINTS) return FIT_TOO_FEW_POINTS;
  planar_spline_end_angles(in.n, in.xs, in.ys, in.start_flag, in.end_flag, in.start_angle, in.end_angle);
  auto work = std::make_unique<PlanarSplineWork>();
  const std::int32_t error = solve_planar_spline_slopes(in, *work);
  if (error == FIT_OK) emit_planar_spline_data(in, *work, out);
  return error;
}

// ---- B-spline basis -----------------------------------------------------------------

double bspline_knot_index(std::int32_t i) {
  if (bspline_knots.mode == 1) return i;
  if (i < bspline_knots.lo) return 0;
  if (i <= bspline_knots.hi) return static_cast<double>(i) - bspline_knots.lo + 1;
  return static_cast<double>(bspline_knots.hi) - bspline_knots.lo + 2;
}

double bspline_basis_value(std::int32_t i, std::int32_t k, double t) {
  constexpr std::int32_t MOST_ORDER = 64;
  if (k < 1 || k > MOST_ORDER) return bspline_knots.result = 0;
  // The recursion's triangle, built bottom-up: level r holds N(i + m, r) for
  // m = 0..k-r, so each value is worked out once.
  double n[MOST_ORDER];
  for (std::int32_t m = 0; m < k; ++m) {
    const double a = bspline_knot_index(i + m), b = bspline_knot_index(i + m + 1);
    n[m] = a <= t && t < b ? 1.0 : 0.0;
  }
  for (std::int32_t r = 2; r <= k; ++r) {
    for (std::int32_t m = 0; m + r <= k; ++m) {
      const std::int32_t j = i + m;
      const double kj = bspline_knot_index(j), kjr1 = bspline_knot_index(j + r - 1);
      const double kjr = bspline_knot_index(j + r), kj1 = bspline_knot_index(j + 1);
      const double left = kjr1 - kj != 0 ? (t - kj) * n[m] / (kjr1 - kj) : 0.0;
      const double right = kjr - kj1 != 0 ? (kjr - t) * n[m + 1] / (kjr - kj1) : 0.0;
      n[m] = left + right;
    }
  }
  return bspline_knots.result = n[0];
}
