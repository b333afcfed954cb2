// Closed-form crossings of segments, lines and circles in the plane.
#include "engine/geom/segment_intersections.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/exec/number_text.h"
#include "engine/geom/plane_primitives.h"
#include "engine/store/saved_state.h"

namespace {

enum class CrossScale { Product, MeanWhenShort };

// The crossing of the lines of the segments s (eight doubles). tol bounds
// both the lengths and the relative cross product.
void segment_crossing(const double s[8], double tol, CrossScale scale, float p[2], std::int32_t& code, float& t1,
                      float& t2) {
  code = 0;
  const double d1x = s[2] - s[0], d1y = s[3] - s[1];
  const double d2x = s[6] - s[4], d2y = s[7] - s[5];
  const double l1 = std::sqrt(d1x * d1x + d1y * d1y);
  const double l2 = std::sqrt(d2x * d2x + d2y * d2y);
  if (l1 < tol || l2 < tol) return;
  const double c = d2x * d1y - d1x * d2y;
  if (c == 0.0) return;
  // Short segments are compared by their mean length, so that a small
  // product of lengths does not make every short pair look crossing.
  const double product = l1 * l2;
  const double divisor = (scale == CrossScale::MeanWhenShort && product < 1.0) ? (l1 + l2) / 2.0 : product;
  if (std::fabs(c / divisor) < tol) return;
  const double wx = s[4] - s[0], wy = s[5] - s[1];
  const double u1 = (d2x * wy - d2y * wx) / c;
  const double u2 = (d1x * wy - d1y * wx) / c;
  p[0] = static_cast<float>(s[0] + u1 * d1x);
  p[1] = static_cast<float>(s[1] + u1 * d1y);
  t1 = static_cast<float>(u1);
  t2 = static_cast<float>(u2);
  code = 1 + ((u1 >= 0.0 && u1 <= 1.0) ? 1 : 0) + ((u2 >= 0.0 && u2 <= 1.0) ? 2 : 0);
}

// The one of two points nearer to ref, the first on a tie.
void nearer_point(const float ref[2], const float pts[4], float p[2]) {
  float q[2] = {ref[0], ref[1]};
  std::int32_t which = 0;
  gm07a(q, pts, 2, which);
  p[0] = q[0];
  p[1] = q[1];
}

void nearer_point(const double ref[2], const double pts[4], double p[2]) {
  std::int32_t which = 0;
  nearer_of_two_d(ref, pts, 2, which);
  p[0] = pts[2 * which];
  p[1] = pts[2 * which + 1];
}

// Two circles, in the precision of R.
template <class R>
void circle_pair(const R c1[3], const R c2[3], R tau, const R ref[2], R p[2], std::int32_t& status) {
  const R r1 = c1[2], r2 = c2[2];
  const R dx = c2[0] - c1[0], dy = c2[1] - c1[1];
  const R d2 = dx * dx + dy * dy;
  if (d2 <= tau) {
    // Concentric: a point between the two circles.
    p[0] = c1[0] + (r1 + r2) / R(2);
    p[1] = c1[1];
    status = 1;
    return;
  }
  const R d = std::sqrt(d2);
  const R ux = dx / d, uy = dy / d;
  if ((r1 + r2) * (r1 + r2) < d2) {
    // Apart: the middle of the gap on the line of centres.
    const R s = r1 + (d - r1 - r2) / R(2);
    p[0] = c1[0] + s * ux;
    p[1] = c1[1] + s * uy;
    status = 1;
    return;
  }
  const bool first_small = r1 <= r2;
  const R r_small = first_small ? r1 : r2;
  const R r_large = first_small ? r2 : r1;
  if (d + r_small < r_large) {
    // Nested: the middle of the gap beyond the small circle, on the ray from
    // the large centre through the small one.
    const R* large = first_small ? c2 : c1;
    const R sx = first_small ? -ux : ux, sy = first_small ? -uy : uy;
    const R s = (r_large + d + r_small) / R(2);
    p[0] = large[0] + s * sx;
    p[1] = large[1] + s * sy;
    status = 1;
    return;
  }
  // The circles meet. A first circle of no radius lies on the second one and
  // is itself the meeting point; rounding may carry the cosine just past 1.
  R cos_a = R(1);
  if (r1 != R(0)) cos_a = std::clamp((r1 * r1 + d2 - r2 * r2) / (R(2) * d * r1), R(-1), R(1));
  const R sin_a = std::sqrt(R(1) - cos_a * cos_a);
  const R pts[4] = {c1[0] + r1 * (ux * cos_a - uy * sin_a), c1[1] + r1 * (uy * cos_a + ux * sin_a),
                    c1[0] + r1 * (ux * cos_a + uy * sin_a), c1[1] + r1 * (uy * cos_a - ux * sin_a)};
  nearer_point(ref, pts, p);
  status = 0;
}

// The line of data 0-3 and the circle of data 4-6.
void line_circle(const float* data, const float ref[2], float tau, std::int32_t& status, float p[2]) {
  const float cx = data[4], cy = data[5], r = data[6];
  const float centre[2] = {cx, cy};
  float f[2];
  gm01a(data, centre, f);
  const double fx = f[0] - static_cast<double>(cx), fy = f[1] - static_cast<double>(cy);
  const double dist2 = fx * fx + fy * fy;
  const double q = static_cast<double>(r) * r - dist2;
  if (dist2 > tau && q <= tau) {
    p[0] = f[0];
    p[1] = f[1];
    status = q < -static_cast<double>(tau) ? -1 : 0;
    return;
  }
  const double dx = static_cast<double>(data[2]) - data[0], dy = static_cast<double>(data[3]) - data[1];
  const double dd = dx * dx + dy * dy;
  // A line without length, or a centre within the tolerance just outside a
  // circle of almost no radius, has its one point at the foot.
  const double s = (dd > 0.0 && q > 0.0) ? std::sqrt(q / dd) : 0.0;
  const float pts[4] = {static_cast<float>(f[0] - s * dx), static_cast<float>(f[1] - s * dy),
                        static_cast<float>(f[0] + s * dx), static_cast<float>(f[1] + s * dy)};
  nearer_point(ref, pts, p);
  status = 0;
}

}  // namespace

void gm02l(const float segs[8], float p[2], std::int32_t& code, float& t1, float& t2) {
  float singles[8];
  std::copy(segs, segs + 8, singles);
  double s[8];
  pconv(singles, s, 8, 0);
  segment_crossing(s, 1e-5, CrossScale::MeanWhenShort, p, code, t1, t2);
}

void intersect_segments_2d(const float segs[8], float p[2], std::int32_t& code, float& t1, float& t2) {
  double s[8];
  std::copy(segs, segs + 8, s);
  segment_crossing(s, 1e-6, CrossScale::Product, p, code, t1, t2);
}

void intersect_segments_text_rounded(const float segs[8], float p[2], std::int32_t& code, float& t1, float& t2) {
  // Eight significant digits in the exponent form always fit the field, so
  // the same edit serves every value both ways.
  constexpr int kField = 15;
  double s[8];
  for (int i = 0; i < 8; ++i) {
    char field[kField + 1];
    std::snprintf(field, sizeof field, "%15.7e", static_cast<double>(segs[i]));
    s[i] = std::strtod(field, nullptr);
  }
  segment_crossing(s, 1e-5, CrossScale::Product, p, code, t1, t2);
}

void gm02f(const float* data, const float ref[2], std::int32_t kind, std::int32_t& status, float p[2]) {
  status = 0;
  float tau = CMDSTA.units_scale * 0.01f * 0.001f;
  tau *= tau;
  if (kind <= 1) {
    std::int32_t code = 0;
    float t1 = 0, t2 = 0;
    float x[2];
    gm02l(data, x, code, t1, t2);
    if (code != 0) {
      p[0] = x[0];
      p[1] = x[1];
    } else {
      p[0] = ref[0];
      p[1] = ref[1];
      status = 1;
    }
  } else if (kind == 2) {
    line_circle(data, ref, tau, status, p);
  } else if (kind == 3) {
    circle_pair(data, data + 4, tau, ref, p, status);
  }
}

void intersect_circles_d(const double c1[3], const double c2[3], double tau, const double ref[2], double p[2],
                         std::int32_t& status) {
  circle_pair(c1, c2, tau, ref, p, status);
}
