// The smallest layer of the geometry library: direction angles, dot and
// cross products, linear combinations, normalisation, a 3x3 determinant and
// a 3x3 linear solve.
//
// A vector is three consecutive single-precision reals, a double vector three
// doubles, a 3x3 matrix nine reals row by row. Every result may be written
// over any input of the same routine (out may be the same array as a or b).
#pragma once

#include <cstdint>

// The direction angle of the vector (dx, dy) in [0, 2 pi). Components below
// 1e-10 in magnitude count as zero: dx first, and when dx is zero any dy
// above zero gives pi/2. Computed in extended precision, rounded to single.
float at2pi(float dy, float dx);
// The same in double precision.
double at2pi_d(double dy, double dx);

float dot(const float a[3], const float b[3]);
// The twin of dot that the nearest-point routines call.
inline float dot_f(const float a[3], const float b[3]) { return dot(a, b); }
double dot_d(const double a[3], const double b[3]);

// out = s a + t b.
void lncm(float s, const float a[3], float t, const float b[3], float out[3]);
// out = s a.
void svv(float s, const float a[3], float out[3]);
void svv_d(double s, const double a[3], double out[3]);
// out = a / abs(a) and flag 0; when a.a < 1e-20, flag 1 and out unchanged.
void unit(const float a[3], float out[3], std::int32_t& flag);
void vadd(const float a[3], const float b[3], float out[3]);
void vsub(const float a[3], const float b[3], float out[3]);
void vsub_d(const double a[3], const double b[3], double out[3]);
// out = a x b.
void axb(const float a[3], const float b[3], float out[3]);
// out = unit(a x b); for parallel or zero vectors flag 1 and out holds the
// raw cross product.
void axbu(const float a[3], const float b[3], float out[3], std::int32_t& flag);
float det3(const float m[9]);
// x with x0 r0 + x1 r1 + x2 r2 = b for the rows r0, r1, r2 of m: the
// coordinates of b in the basis of the rows. A determinant below 1e-5 in
// magnitude gives flag 1 and leaves x unchanged.
void solve3(const float m[9], const float b[3], float x[3], std::int32_t& flag);
