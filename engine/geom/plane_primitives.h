// Small routines on bare coordinates: distances and comparisons of points,
// the nearer of two points, feet of perpendiculars, segment offsets, points
// on circles, angle arithmetic, division guards, the extreme or nearest point
// of a list, and the slope and curvature formulas of the spline fitters.
//
// Points are single-precision: 2-D (x, y), 3-D (x, y, z); a 2-D segment is
// (x1, y1, x2, y2), a circle record (cx, cy, r). The _d routines work in
// double precision. Angles are radians except for gm27f (degrees). The
// routines whose names end in f return their value and change no argument.
#pragma once

#include <cstdint>

// ---- Distances and comparisons ---------------------------------------------------
// 2-D distance.
void gm07(const float p[2], const float q[2], float& d);
// mode <= 0: squared 2-D distance; 1: 2-D distance; 2: squared 3-D
// distance; >= 3: 3-D distance.
void gm07c(const float* p, const float* q, std::int32_t mode, float& d);
void distance_by_mode_d(const double* p, const double* q, std::int32_t mode, double& d);
// pts holds two points of n words each; the one nearer to p (squared
// distance over the n words) is copied into p; which = 0 for the first (also
// on a tie), 1 for the second.
void gm07a(float* p, const float* pts, std::int32_t n, std::int32_t& which);
// which = 1 when the second point is strictly nearer, else 0; nothing is
// copied; n other than 2 or 3 leaves which unchanged.
void nearer_of_two_d(const double* p, const double* pts, std::int32_t n, std::int32_t& which);
// same = 1 when x and y (and z for ndim 3) each differ by less than 0.001.
void gm07b(const float* p, const float* q, std::int32_t ndim, std::int32_t& same);
// The same test with 1e-10.
void points_equal_fine(const float* p, const float* q, std::int32_t ndim, std::int32_t& same);

// ---- Vectors and points ------------------------------------------------------------
void gm11(const float a[2], const float b[2], float out[2]);  // a - b
void gm12(const float a[2], const float b[2], float out[2]);  // a + b
// v divided by its 2-D (gm13) or 3-D (gm13a) length, in place; a zero vector
// is left as it is.
void gm13(float v[2]);
void gm13a(float v[3]);
// out = (cx + r cos a, cy + r sin a).
void gm08(float out[2], const float c[2], float r, float a);
// The point at distance r from the centre of the circle record c towards q;
// the centre itself when q is the centre.
void gm01c(const float c[3], const float q[2], float out[2]);
// seg moved sideways by dist: to the left of its direction for side 0, to
// the right otherwise; a segment of length 1e-8 or less moves along +x
// (side 0) or -x.
void gm06(const float seg[4], std::int32_t side, float dist, float out[4]);
// 2-D foot of the perpendicular from p on the line through seg, computed in
// double precision from the decimal values of seg; seg's start when seg has
// no length.
void gm01a(const float seg[4], const float p[2], float out[2]);
// 2-D foot on the line p1-p2 and its unbounded parameter t.
void gm01e(const float p1[2], const float p2[2], const float p[2], float foot[2], float& t);
// 3-D foot on the line p1-p2 and its fraction t; p1 itself and t = 0 when
// p1 = p2.
void gm01q(const float p1[3], const float p2[3], const float q[3], float foot[3], float& t);
// One point of a list of abs(n) points (2-D for n < 0, 3-D for n > 0):
// mode 1 the extreme one in the sense of the side code (1005/1007 largest
// x, 1006/1008 smallest x, 1009 largest y, 1010 smallest y, 1011 largest z,
// 1012 smallest z), any other mode the one nearest ref. n = 0 leaves out.
void gm30(std::int32_t mode, std::int32_t n, const float* pts, const float* ref, std::int32_t code,
          float* out);

// ---- Angles and guards ---------------------------------------------------------------
// Signed angle in [-pi, pi] from the direction of seg1 to that of seg2.
void gm24(const float seg1[4], const float seg2[4], float& angle);
// (a - b) / (1 + a b), the denominator kept at least 1e-6 in magnitude.
float gm24f(float a, float b);
// Tangent of an angle in degrees, the cosine kept at least 1e-6 in magnitude.
float gm27f(float deg);
// The larger of a and b (a when equal).
float gm23f(float a, float b);
// x with its magnitude raised to at least 1e-6, sign kept; 0 gives +1e-6.
float gm26f(float x);
// In place: abs(x) <= 1e-10 becomes 1e-10 with the sign of x; 0 gives +1e-10.
void gm26d(double& x);
// Brings a start and an end angle into one turn (mode 1 radians, otherwise
// degrees): a[0] into [0, P), a[1] into [a[0], a[0] + P].
void normalize_angle_pair(std::int32_t mode, float a[2]);

// ---- Spline formulas -------------------------------------------------------------------
// Slope at point j of a point list from points i and i + 1 (numbered from 1).
void gm20(std::int32_t i, std::int32_t j, const float* xs, const float* ys, float& slope);
// Curvature at the start and end of a cubic span with end slopes s0, s1
// (relative to the chord) and chord length L; 0 when the denominator is 0.
float cubic_span_start_curvature(float s0, float s1, float L);
float cubic_span_end_curvature(float s0, float s1, float L);
