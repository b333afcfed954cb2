// Vector arithmetic, direction angles, 3x3 determinants and solves.
#include "engine/geom/vector_math.h"

#include <cmath>

namespace {

// The angle routines hold their turn constants and do their arithmetic in R
// (extended precision for the single-precision entry point).
template <class R>
R direction_angle(R dy, R dx) {
  constexpr R tolerance = R(1e-10L);
  constexpr R half_turn = R(3.141592653589793L);
  constexpr R full_turn = R(6.283185307179586L);
  constexpr R quarter_turn = R(1.5707963267948966L);
  constexpr R three_quarters = R(4.71238898038469L);

  // The dx test comes first, so the division below cannot meet a divisor under the tolerance. Here
  // dy is compared with exact zero: (dx, dy) = (0, 1e-12) still gives a quarter turn.
  if (std::fabs(dx) < tolerance) {
    if (dy > R(0)) return quarter_turn;
    if (dy == R(0)) return R(0);
    return three_quarters;
  }
  if (std::fabs(dy) < tolerance) dy = R(0);
  // This is the acute angle to the x axis, and the signs then choose the quadrant: (-1, -1) gives
  // pi/4 here and half_turn + a = 5 pi/4.
  const R a = std::atan(std::fabs(dy / dx));
  if (dx > R(0)) {
    if (dy > R(0)) return a;
    if (dy == R(0)) return R(0);
    return full_turn - a;
  }
  if (dy > R(0)) return half_turn - a;
  if (dy == R(0)) return half_turn;
  return half_turn + a;
}

// Rows come as separate pointers so that solve3 can swap one row without building a new matrix.
float det3_rows(const float r0[3], const float r1[3], const float r2[3]) {
  return r0[0] * r1[1] * r2[2] + r0[2] * r1[0] * r2[1] + r0[1] * r1[2] * r2[0] - r0[2] * r1[1] * r2[0] -
         r0[0] * r1[2] * r2[1] - r0[1] * r1[0] * r2[2];
}

}  // namespace

float at2pi(float dy, float dx) { return static_cast<float>(direction_angle<long double>(dy, dx)); }

double at2pi_d(double dy, double dx) { return direction_angle<double>(dy, dx); }

float dot(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

double dot_d(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void lncm(float s, const float a[3], float t, const float b[3], float out[3]) {
  // Index i is read before it is written, so out may be exactly a or b, but not an array shifted
  // against them.
  for (int i = 0; i < 3; ++i) out[i] = s * a[i] + t * b[i];
}

void svv(float s, const float a[3], float out[3]) {
  for (int i = 0; i < 3; ++i) out[i] = s * a[i];
}

void svv_d(double s, const double a[3], double out[3]) {
  for (int i = 0; i < 3; ++i) out[i] = s * a[i];
}

void unit(const float a[3], float out[3], std::int32_t& flag) {
  flag = 1;
  const float len2 = dot(a, a);
  // The limit is on the squared length, so it refuses vectors shorter than 1e-10.
  if (len2 < 1e-20f) return;
  flag = 0;
  const float inv = 1.0f / std::sqrt(len2);
  for (int i = 0; i < 3; ++i) out[i] = a[i] * inv;
}

void vadd(const float a[3], const float b[3], float out[3]) {
  for (int i = 0; i < 3; ++i) out[i] = a[i] + b[i];
}

void vsub(const float a[3], const float b[3], float out[3]) {
  for (int i = 0; i < 3; ++i) out[i] = a[i] - b[i];
}

void vsub_d(const double a[3], const double b[3], double out[3]) {
  for (int i = 0; i < 3; ++i) out[i] = a[i] - b[i];
}

void axb(const float a[3], const float b[3], float out[3]) {
  // All six components are read before anything is written, so out may be
  // either input.
  const float ax = a[0], ay = a[1], az = a[2];
  const float bx = b[0], by = b[1], bz = b[2];
  out[0] = ay * bz - az * by;
  out[1] = az * bx - ax * bz;
  out[2] = ax * by - ay * bx;
}

void axbu(const float a[3], const float b[3], float out[3], std::int32_t& flag) {
  // unit works in place, and its early return is what leaves the raw product in out. Short inputs
  // are flagged too: perpendicular vectors of length 1e-6 give a squared length of 1e-24.
  axb(a, b, out);
  unit(out, out, flag);
}

float det3(const float m[9]) { return det3_rows(m, m + 3, m + 6); }

void solve3(const float m[9], const float b[3], float x[3], std::int32_t& flag) {
  flag = 0;
  const float d = det3(m);
  if (std::fabs(d) < 1e-5f) {
    flag = 1;
    return;
  }
  const double s = 1.0 / static_cast<double>(d);
  const float* r0 = m;
  const float* r1 = m + 3;
  const float* r2 = m + 6;
  const float rhs[3] = {b[0], b[1], b[2]};  // x may be b
  // Cramer's rule replaces rows, not columns, because x weights the rows. With rows (2,0,0),
  // (0,1,0), (0,0,1) and b = (4,0,0), d = 2 and d0 = 4, so x[0] = 2.
  const float d0 = det3_rows(rhs, r1, r2);
  const float d1 = det3_rows(r0, rhs, r2);
  const float d2 = det3_rows(r0, r1, rhs);
  // x is written only after all determinants are done, so it may also overlap m.
  x[0] = static_cast<float>(s * d0);
  x[1] = static_cast<float>(s * d1);
  x[2] = static_cast<float>(s * d2);
}
