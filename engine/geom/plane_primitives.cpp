// Distances, feet, offsets, angle guards and spline formulas on bare coordinates.
#include "engine/geom/plane_primitives.h"

#include <cmath>

#include "engine/exec/number_text.h"
#include "engine/geom/vector_math.h"
#include "engine/store/saved_state.h"

namespace {

template <class R>
R squared_distance(const R* p, const R* q, int n) {
  R sum = R(0);
  for (int i = 0; i < n; ++i) {
    const R d = p[i] - q[i];
    sum += d * d;
  }
  return sum;
}

template <class R>
R distance_by_mode(const R* p, const R* q, std::int32_t mode) {
  const R sq = squared_distance(p, q, mode >= 2 ? 3 : 2);
  return (mode == 1 || mode >= 3) ? std::sqrt(sq) : sq;
}

void points_within(const float* p, const float* q, std::int32_t ndim, float tolerance, std::int32_t& same) {
  same = std::fabs(p[0] - q[0]) < tolerance && std::fabs(p[1] - q[1]) < tolerance &&
                 (ndim != 3 || std::fabs(p[2] - q[2]) < tolerance)
             ? 1
             : 0;
}

// One step of the angle loops; beyond the magnitude where adding the period
// still moves the value by about a period, the value is first reduced
// exactly, so that the loops always end.
void reduce_large_angle(float& a, float period) {
  if (std::fabs(a) >= 1e6f) a = std::fmod(a, period);
}

// gm30's extreme-point test: is q strictly beyond c along coordinate axis in
// the sense given (+1 largest, -1 smallest), the following coordinates
// deciding a tie.
bool beyond(const float* q, const float* c, int axis, int dim, int sense) {
  for (int k = 0; k < 2; ++k) {
    const int i = (axis + k) % dim;
    if (q[i] != c[i]) return sense > 0 ? q[i] > c[i] : q[i] < c[i];
  }
  return false;
}

}  // namespace

// ---- Distances and comparisons ---------------------------------------------------

void gm07(const float p[2], const float q[2], float& d) { d = std::sqrt(squared_distance(p, q, 2)); }

void gm07c(const float* p, const float* q, std::int32_t mode, float& d) { d = distance_by_mode(p, q, mode); }

void distance_by_mode_d(const double* p, const double* q, std::int32_t mode, double& d) {
  d = distance_by_mode(p, q, mode);
}

void gm07a(float* p, const float* pts, std::int32_t n, std::int32_t& which) {
  const float* second = pts + (n > 0 ? n : 0);
  which = squared_distance(p, second, n) < squared_distance(p, pts, n) ? 1 : 0;
  const float* nearer = which == 1 ? second : pts;
  for (std::int32_t i = 0; i < n; ++i) p[i] = nearer[i];
}

void nearer_of_two_d(const double* p, const double* pts, std::int32_t n, std::int32_t& which) {
  if (n != 2 && n != 3) return;
  which = squared_distance(p, pts + n, n) < squared_distance(p, pts, n) ? 1 : 0;
}

void gm07b(const float* p, const float* q, std::int32_t ndim, std::int32_t& same) {
  points_within(p, q, ndim, 0.001f, same);
}

void points_equal_fine(const float* p, const float* q, std::int32_t ndim, std::int32_t& same) {
  points_within(p, q, ndim, 1e-10f, same);
}

// ---- Vectors and points ------------------------------------------------------------

void gm11(const float a[2], const float b[2], float out[2]) {
  out[0] = a[0] - b[0];
  out[1] = a[1] - b[1];
}

void gm12(const float a[2], const float b[2], float out[2]) {
  out[0] = a[0] + b[0];
  out[1] = a[1] + b[1];
}

void gm13(float v[2]) {
  const float len = std::sqrt(v[0] * v[0] + v[1] * v[1]);
  if (len == 0.0f) return;
  v[0] /= len;
  v[1] /= len;
}

void gm13a(float v[3]) {
  const float len = std::sqrt(dot(v, v));
  if (len == 0.0f) return;
  for (int i = 0; i < 3; ++i) v[i] /= len;
}

void gm08(float out[2], const float c[2], float r, float a) {
  out[0] = c[0] + r * std::cos(a);
  out[1] = c[1] + r * std::sin(a);
}

void gm01c(const float c[3], const float q[2], float out[2]) {
  const float dx = q[0] - c[0];
  const float dy = q[1] - c[1];
  const float len = std::sqrt(dx * dx + dy * dy);
  if (len == 0.0f) {
    out[0] = c[0];
    out[1] = c[1];
    return;
  }
  out[0] = c[0] + dx * c[2] / len;
  out[1] = c[1] + dy * c[2] / len;
}

void gm06(const float seg[4], std::int32_t side, float dist, float out[4]) {
  const float dx = seg[2] - seg[0];
  const float dy = seg[3] - seg[1];
  const float len = std::sqrt(dx * dx + dy * dy);
  float sx, sy;
  if (len > 1e-8f) {
    const float f = dist / len;
    sx = -dy * f;
    sy = dx * f;
  } else {
    sx = dist;
    sy = 0.0f;
  }
  if (side != 0) {
    sx = -sx;
    sy = -sy;
  }
  out[0] = seg[0] + sx;
  out[1] = seg[1] + sy;
  out[2] = seg[2] + sx;
  out[3] = seg[3] + sy;
}

void gm01a(const float seg[4], const float p[2], float out[2]) {
  float singles[4] = {seg[0], seg[1], seg[2], seg[3]};
  double s[4];
  pconv(singles, s, 4, 0);
  const double dx = s[2] - s[0];
  const double dy = s[3] - s[1];
  const double dd = dx * dx + dy * dy;
  if (dd > 1e-8) {
    const double t = (dx * (static_cast<double>(p[0]) - s[0]) + dy * (static_cast<double>(p[1]) - s[1])) / dd;
    out[0] = static_cast<float>(s[0] + t * dx);
    out[1] = static_cast<float>(s[1] + t * dy);
  } else {
    out[0] = singles[0];
    out[1] = singles[1];
  }
}

void gm01e(const float p1[2], const float p2[2], const float p[2], float foot[2], float& t) {
  const float dx = p2[0] - p1[0];
  const float dy = p2[1] - p1[1];
  float dd = dx * dx + dy * dy;
  if (dd < 1e-10f) dd = 1e-10f;
  const float tt = (dx * (p[0] - p1[0]) + dy * (p[1] - p1[1])) / dd;
  const float x1 = p1[0], y1 = p1[1];
  foot[0] = x1 + tt * dx;
  foot[1] = y1 + tt * dy;
  t = tt;
}

void gm01q(const float p1[3], const float p2[3], const float q[3], float foot[3], float& t) {
  float d[3];
  vsub(p2, p1, d);
  const float len = std::sqrt(dot(d, d));
  // A line without length has no direction: its one point is the foot.
  float u[3] = {0.0f, 0.0f, 0.0f};
  std::int32_t flag = 0;
  unit(d, u, flag);
  float w[3];
  vsub(q, p1, w);
  const float s = dot(w, u);
  float f[3];
  lncm(1.0f, p1, s, u, f);
  for (int i = 0; i < 3; ++i) foot[i] = f[i];
  t = s / gm26f(len);
}

void gm30(std::int32_t mode, std::int32_t n, const float* pts, const float* ref, std::int32_t code, float* out) {
  if (n == 0) return;
  const int dim = n < 0 ? 2 : 3;
  const std::int32_t count = n < 0 ? -n : n;
  const float* cand = pts;
  if (mode == 1) {
    int axis = -1, sense = 0;
    switch (code) {
      case 1005:
      case 1007:
        axis = 0;
        sense = 1;
        break;
      case 1006:
      case 1008:
        axis = 0;
        sense = -1;
        break;
      case 1009:
        axis = 1;
        sense = 1;
        break;
      case 1010:
        axis = 1;
        sense = -1;
        break;
      case 1011:
        axis = 2;
        sense = 1;
        break;
      case 1012:
        axis = 2;
        sense = -1;
        break;
      default: break;
    }
    if (axis >= dim) axis = -1;
    if (axis >= 0) {
      for (std::int32_t k = 1; k < count; ++k) {
        const float* q = pts + k * dim;
        if (beyond(q, cand, axis, dim, sense)) cand = q;
      }
    }
  } else {
    float best = squared_distance(ref, cand, dim);
    for (std::int32_t k = 1; k < count; ++k) {
      const float* q = pts + k * dim;
      const float d = squared_distance(ref, q, dim);
      if (d < best) {
        best = d;
        cand = q;
      }
    }
  }
  for (int i = 0; i < dim; ++i) out[i] = cand[i];
}

// ---- Angles and guards ---------------------------------------------------------------

void gm24(const float seg1[4], const float seg2[4], float& angle) {
  const float ax = seg1[2] - seg1[0], ay = seg1[3] - seg1[1];
  const float bx = seg2[2] - seg2[0], by = seg2[3] - seg2[1];
  const float c = ax * by - ay * bx;
  const float k = ax * bx + ay * by;
  const float pi = CMDSTA.pi;
  float a;
  if (std::fabs(k) > 1e-6f) {
    a = std::atan(std::fabs(c / k));
    if (k < 0.0f) a = pi - a;
  } else {
    a = pi * 0.5f;
  }
  angle = c < 0.0f ? -a : a;
}

float gm24f(float a, float b) { return (a - b) / gm26f(1.0f + a * b); }

float gm27f(float deg) {
  const double q = std::trunc(static_cast<double>(deg) * 0.002777777777777778);
  const float reduced =
      deg < 0.0f ? static_cast<float>(deg + (std::fabs(q) + 1.0) * 360.0) : static_cast<float>(deg - q * 360.0);
  const float a = reduced * 0.01745329f;
  return std::sin(a) / gm26f(std::cos(a));
}

float gm23f(float a, float b) { return b > a ? b : a; }

float gm26f(float x) {
  if (std::fabs(x) < 1e-6f) return x < 0.0f ? -1e-6f : 1e-6f;
  return x;
}

void gm26d(double& x) {
  if (std::fabs(x) <= 1e-10) x = x < 0.0 ? -1e-10 : 1e-10;
}

void normalize_angle_pair(std::int32_t mode, float a[2]) {
  const float period = mode == 1 ? 6.2831855f : 360.0f;
  // Angles that are not finite have no place in a turn; they are left alone
  // rather than stepped for ever.
  if (!std::isfinite(a[0]) || !std::isfinite(a[1])) return;
  float a0 = a[0];
  reduce_large_angle(a0, period);
  while (a0 < 0.0f) a0 += period;
  while (a0 - period > 0.0f) a0 -= period;
  if (a0 == period) a0 = 0.0f;
  float a1 = a[1];
  if (std::fabs(a1 - a0) >= 1e6f) a1 = a0 + std::fmod(a1 - a0, period);
  while (a1 < a0) a1 += period;
  while (a1 - a0 > period) a1 -= period;
  a[0] = a0;
  a[1] = a1;
}

// ---- Spline formulas -------------------------------------------------------------------

void gm20(std::int32_t i, std::int32_t j, const float* xs, const float* ys, float& slope) {
  const float xj = xs[j - 1], yj = ys[j - 1];
  const float dx1 = xs[i - 1] - xj, dy1 = ys[i - 1] - yj;
  const float dx2 = xs[i] - xj, dy2 = ys[i] - yj;
  const float e = dx2 * dx2 + dy2 * dy2;
  const float f = dx1 * dx1 + dy1 * dy1;
  const float den = gm26f(dx1 * e + dx2 * f);
  slope = (dy1 * e + dy2 * f) / den;
}

float cubic_span_start_curvature(float s0, float s1, float L) {
  const double den = static_cast<double>(L) * std::pow(1.0 + static_cast<double>(s0) * s0, 1.5);
  if (den == 0.0) return 0.0f;
  return static_cast<float>(-(4.0 * s0 + 2.0 * s1) / den);
}

float cubic_span_end_curvature(float s0, float s1, float L) {
  const double den = static_cast<double>(L) * std::pow(1.0 + static_cast<double>(s1) * s1, 1.5);
  if (den == 0.0) return 0.0f;
  return static_cast<float>((2.0 * s0 + 4.0 * s1) / den);
}
