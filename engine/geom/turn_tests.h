// Turn tests, the circle through three points, rotation of a 2-D point,
// planes through a point and their relatives, and the running direction of
// the members of a chain of curves.
//
// A triangle argument is six reals (x1, y1, x2, y2, x3, y3). Planes are four
// reals (a, b, c, d): gm43 and plane_equation_of_entity write
// a x + b y + c z + d = 0, plane_at_offset_along_axis and three_plane_point
// use a x + b y + c z = d. Angles are radians.
//
// gm34  turn a 2-D point about a centre
// gm36  turn test of three points
// gm37  circle through three points
// gm51  point along a direction
// gm43  plane through a point with a given normal
#pragma once

#include <cstdint>

// gm34, turn a point: p turned counter-clockwise by a about c, in place.
// Touches no shared words.
void gm34(float p[2], const float c[2], float a);
// gm36, turn test: ccw = 1 when the three points turn counter-clockwise or lie
// on one line, else 0. Touches no shared words.
void gm36(const float tri[6], std::int32_t& ccw);
// gm36 on the points of the unit circle at the angles a, b and c.
void angles_turn_counterclockwise(float a, float b, float c, std::int32_t& ccw);
// sign = +1 when (F - M) x (L - M) has a z of 0 or more, else -1, with
// F = rec 0-1, M = rec 3-4, L = rec 5-6.
void turn_sign_of_three_points(const float rec[7], std::int32_t& sign);
// gm37, circle through three points: the circle (cx, cy, r) through three
// points, in double precision; flag 1 and out unchanged when the points lie on
// one line, else flag 0. Touches no shared words.
void gm37(const float tri[6], float out[3], std::int32_t& flag);
// gm51, point along a direction: out = p + t d. Touches no shared words.
void gm51(const float p[2], float t, const float d[2], float out[2]);
// x with its magnitude raised to at least 1e-6 (as a single-precision
// constant), sign kept; 0 gives +1e-6.
double min_magnitude_d(double x);
// gm43, plane through a point: (n, -(n . p)), the plane through p with normal
// n. Touches no shared words.
void gm43(const float n[3], const float p[3], float plane[4]);
// The plane of a plane surface in the current view: its normal words passed
// through the model-to-view point mapping, its constant word as stored.
void plane_equation_of_entity(std::int32_t id, float plane[4]);
// The z of n points (x, y) on the plane a x + b y + c z + d = 0, written as
// n triples (out may be pts); a plane with c = 0 gives z = 0.
void lift_points_to_plane(std::int32_t n, const float* pts, const float plane[4], float* out);
// The n pairs at the start of buf become n triples (x, y, z) in place; buf
// holds at least 3 n reals.
void widen_xy_to_xyz(std::int32_t n, float* buf, float z);
// The plane with normal N = s times the direction of q (q: point, then
// direction) through p = q + CMDSTA.section_length N, as (N, N . p).
void plane_at_offset_along_axis(float s, const float q[6], float p[3], float plane[4]);
// The point on three planes (a x + b y + c z = d), by Cramer's rule with the
// divisor kept at least 1e-6 in magnitude.
void three_plane_point(const float a[4], const float b[4], const float c[4], float x[3]);
// An equilateral triangle of circumradius s[1] marking the direction of the
// line (start, end), centred s[0] back from its end in the plane normal to
// it: three 3-D vertices.
void make_axis_triangle(const float line[6], const float s[2], float out[9]);
// Negates, in place, the ids of the chain members that must run backwards
// so that each member starts where the one before it ends.
void orient_line_chain(std::int32_t n, std::int32_t* ids);
