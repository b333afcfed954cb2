// Small routines on bare coordinates: distances and comparisons of points,
// the nearer of two points, feet of perpendiculars, segment offsets, points
// on circles, angle arithmetic, division guards, the extreme or nearest point
// of a list, and the slope and curvature formulas of the spline fitters.
//
// Points are single-precision: 2-D (x, y), 3-D (x, y, z); a 2-D segment is
// (x1, y1, x2, y2), a circle record (cx, cy, r). The _d routines work in
// double precision. Angles are radians except for gm27f (degrees). The
// routines whose names end in f return their value and change no argument.
//
// gm07   2-D distance
// gm07c  distance or squared distance, 2-D or 3-D
// gm07a  the nearer of two points
// gm07b  whether two points coincide
// gm11   2-D difference
// gm12   2-D sum
// gm13   2-D unit vector in place
// gm13a  3-D unit vector in place
// gm08   point on a circle at an angle
// gm01c  point on a circle towards a point
// gm06   segment offset sideways
// gm01a  2-D foot of a perpendicular on a segment's line
// gm01e  2-D foot on a line and its parameter
// gm01q  3-D foot on a line and its parameter
// gm30   extreme or nearest point of a list
// gm24   signed angle between two segments
// gm24f  tangent of a difference of angles
// gm27f  tangent of an angle in degrees
// gm23f  larger of two reals
// gm26f  division guard, single precision
// gm26d  division guard, double precision
// gm20   slope at a point of a point list
#pragma once

#include <cstdint>

// ---- Distances and comparisons ---------------------------------------------------
// gm07, 2-D distance: d = |p - q|. Touches no shared words.
void gm07(const float p[2], const float q[2], float& d);
// gm07c, distance by mode: mode <= 0: squared 2-D distance; 1: 2-D distance; 2:
// squared 3-D distance; >= 3: 3-D distance. Touches no shared words.
void gm07c(const float* p, const float* q, std::int32_t mode, float& d);
void distance_by_mode_d(const double* p, const double* q, std::int32_t mode, double& d);
// gm07a, nearer of two points: pts holds two points of n words each; the one
// nearer to p (squared distance over the n words) is copied into p; which = 0
// for the first (also on a tie), 1 for the second. Touches no shared words.
void gm07a(float* p, const float* pts, std::int32_t n, std::int32_t& which);
// which = 1 when the second point is strictly nearer, else 0; nothing is
// copied; n other than 2 or 3 leaves which unchanged.
void nearer_of_two_d(const double* p, const double* pts, std::int32_t n, std::int32_t& which);
// gm07b, coincident points: same = 1 when x and y (and z for ndim 3) each
// differ by less than 0.001. Touches no shared words.
void gm07b(const float* p, const float* q, std::int32_t ndim, std::int32_t& same);
// The same test with 1e-10.
void points_equal_fine(const float* p, const float* q, std::int32_t ndim, std::int32_t& same);

// ---- Vectors and points ------------------------------------------------------------
// gm11, 2-D difference: out = a - b. Touches no shared words.
void gm11(const float a[2], const float b[2], float out[2]);
// gm12, 2-D sum: out = a + b. Touches no shared words.
void gm12(const float a[2], const float b[2], float out[2]);
// gm13, 2-D unit vector: v divided by its 2-D length, in place; a zero vector
// is left as it is. Touches no shared words.
void gm13(float v[2]);
// gm13a, 3-D unit vector: gm13 with the 3-D length. Touches no shared words.
void gm13a(float v[3]);
// gm08, point on a circle: out = (cx + r cos a, cy + r sin a). Touches no
// shared words.
void gm08(float out[2], const float c[2], float r, float a);
// gm01c, circle point towards a point: the point at distance r from the centre
// of the circle record c towards q; the centre itself when q is the centre.
// Touches no shared words.
void gm01c(const float c[3], const float q[2], float out[2]);
// gm06, offset segment: seg moved sideways by dist: to the left of its
// direction for side 0, to the right otherwise; a segment of length 1e-8 or
// less moves along +x (side 0) or -x. Touches no shared words.
void gm06(const float seg[4], std::int32_t side, float dist, float out[4]);
// gm01a, foot on a segment's line: 2-D foot of the perpendicular from p on the
// line through seg, computed in double precision from the decimal values of
// seg; seg's start when seg has no length. Touches no shared words.
void gm01a(const float seg[4], const float p[2], float out[2]);
// gm01e, foot on a line: the 2-D foot of p on the line p1-p2, and its unbounded
// parameter t. Touches no shared words.
void gm01e(const float p1[2], const float p2[2], const float p[2], float foot[2], float& t);
// gm01q, 3-D foot on a line: the foot of q on the line p1-p2 and its fraction
// t; p1 itself and t = 0 when p1 = p2. Touches no shared words.
void gm01q(const float p1[3], const float p2[3], const float q[3], float foot[3], float& t);
// gm30, extreme or nearest point: one point of a list of abs(n) points (2-D for
// n < 0, 3-D for n > 0): mode 1 the extreme one in the sense of the side code
// (1005/1007 largest x, 1006/1008 smallest x, 1009 largest y, 1010 smallest y,
// 1011 largest z, 1012 smallest z), any other mode the one nearest ref. n = 0
// leaves out. Touches no shared words.
void gm30(std::int32_t mode, std::int32_t n, const float* pts, const float* ref, std::int32_t code, float* out);

// ---- Angles and guards ---------------------------------------------------------------
// gm24, angle between segments: signed angle in [-pi, pi] from the direction of
// seg1 to that of seg2. Reads CMDSTA.pi.
void gm24(const float seg1[4], const float seg2[4], float& angle);
// gm24f, tangent of a difference: (a - b) / (1 + a b), the denominator kept at
// least 1e-6 in magnitude. Touches no shared words.
float gm24f(float a, float b);
// gm27f, tangent in degrees: the tangent of an angle in degrees, the cosine
// kept at least 1e-6 in magnitude. Touches no shared words.
float gm27f(float deg);
// gm23f, larger of two: the larger of a and b (a when equal). Touches no shared
// words.
float gm23f(float a, float b);
// gm26f, division guard: x with its magnitude raised to at least 1e-6, sign
// kept; 0 gives +1e-6. Touches no shared words.
float gm26f(float x);
// gm26d, fine division guard: abs(x) <= 1e-10 becomes 1e-10 with the sign of x,
// in place; 0 gives +1e-10. Touches no shared words.
void gm26d(double& x);
// Brings a start and an end angle into one turn (mode 1 radians, otherwise
// degrees): a[0] into [0, P), a[1] into [a[0], a[0] + P].
void normalize_angle_pair(std::int32_t mode, float a[2]);

// ---- Spline formulas -------------------------------------------------------------------
// gm20, slope at a point: the slope at point j of a point list, from points i
// and (i + 1), numbered from 1. Touches no shared words.
void gm20(std::int32_t i, std::int32_t j, const float* xs, const float* ys, float& slope);
// Curvature at the start and end of a cubic span with end slopes s0, s1
// (relative to the chord) and chord length L; 0 when the denominator is 0.
float cubic_span_start_curvature(float s0, float s1, float L);
float cubic_span_end_curvature(float s0, float s1, float L);
