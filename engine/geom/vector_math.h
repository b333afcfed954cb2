// The smallest layer of the geometry library: direction angles, dot and
// cross products, linear combinations, normalisation, a 3x3 determinant and
// a 3x3 linear solve.
//
// at2pi   direction angle in [0, 2 pi)
// dot     dot product (dot_f is the same)
// lncm    linear combination s a + t b
// svv     scalar times vector
// unit    unit vector
// vadd    vector sum
// vsub    vector difference
// axb     cross product
// axbu    unit cross product
// det3    3x3 determinant
// solve3  3x3 linear solve
//
// A vector is three consecutive single-precision reals, a double vector three
// doubles, a 3x3 matrix nine reals row by row. Every result may be written
// over any input of the same routine (out may be the same array as a or b).
#pragma once

#include <cstdint>

// at2pi, direction angle: the angle of the vector (dx, dy) in [0, 2 pi).
// Components below 1e-10 in magnitude count as zero: dx first, and when dx is
// zero any dy above zero gives pi/2. Computed in extended precision, rounded to
// single. Touches no shared words.
float at2pi(float dy, float dx);
// The same in double precision.
double at2pi_d(double dy, double dx);

// dot, dot product: a . b. Touches no shared words.
float dot(const float a[3], const float b[3]);
// dot_f is dot under the name the nearest-point routines call.
inline float dot_f(const float a[3], const float b[3]) { return dot(a, b); }
double dot_d(const double a[3], const double b[3]);

// lncm, linear combination: out = s a + t b. Touches no shared words.
void lncm(float s, const float a[3], float t, const float b[3], float out[3]);
// svv, scalar times vector: out = s a. Touches no shared words.
void svv(float s, const float a[3], float out[3]);
void svv_d(double s, const double a[3], double out[3]);
// unit, unit vector: out = a / abs(a) and flag 0; when a.a < 1e-20, flag 1
// and out unchanged. Touches no shared words.
void unit(const float a[3], float out[3], std::int32_t& flag);
// vadd, vector sum: out = a + b. Touches no shared words.
void vadd(const float a[3], const float b[3], float out[3]);
// vsub, vector difference: out = a - b. Touches no shared words.
void vsub(const float a[3], const float b[3], float out[3]);
void vsub_d(const double a[3], const double b[3], double out[3]);
// axb, cross product: out = a x b. Touches no shared words.
void axb(const float a[3], const float b[3], float out[3]);
// axbu, unit cross product: out = unit(a x b); for parallel or zero vectors
// flag 1 and out holds the raw cross product. Touches no shared words.
void axbu(const float a[3], const float b[3], float out[3], std::int32_t& flag);
// det3, 3x3 determinant of m. Touches no shared words.
float det3(const float m[9]);
// solve3, 3x3 linear solve: x with x0 r0 + x1 r1 + x2 r2 = b for the rows r0,
// r1, r2 of m: the coordinates of b in the basis of the rows. A determinant
// below 1e-5 in magnitude gives flag 1 and leaves x unchanged. Touches no
// shared words.
void solve3(const float m[9], const float b[3], float x[3], std::int32_t& flag);
