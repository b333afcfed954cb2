// Closed-form intersections in the plane: two segments, a line and a circle,
// two circles.
//
// gm02l  crossing of the lines of two segments
// gm02f  intersection of lines and circles nearest to a point
//
// A segment pair is eight reals, segment 1 (x1, y1) to (x2, y2) and segment
// 2 (x3, y3) to (x4, y4). The parameters t1 and t2 run from 0 at the first
// end to 1 at the second end of each segment.
//
// Segment result code: 0 no intersection (a segment too short, or the two
// parallel); otherwise 1 + (1 when t1 lies in [0, 1]) + (2 when t2 lies in
// [0, 1]): 4 on both, 2 on segment 1 only, 3 on segment 2 only, 1 on
// neither. The code is always written; p, t1 and t2 only when it is not 0.
//
// Circle status: 0 the point is a true intersection (or the touching
// point), 1 the curves do not meet and the point is a substitute, -1 the
// line misses the circle and the point is the foot of the perpendicular
// from the centre.
#pragma once

#include <cstdint>

// gm02l, segment crossing: the crossing of the lines of two segments in double
// precision from the decimal values of the inputs; length and parallel
// tolerance 1e-5, the cross product taken relative to the mean length when the
// product of the lengths is below 1. Touches no shared words.
void gm02l(const float segs[8], float p[2], std::int32_t& code, float& t1, float& t2);
// The same formula with tolerance 1e-6 on the inputs as they are, the cross
// product always relative to the product of the lengths.
void intersect_segments_2d(const float segs[8], float p[2], std::int32_t& code, float& t1, float& t2);
// The same formula with tolerance 1e-5 after each input has been rounded
// through a 15-character text field.
void intersect_segments_text_rounded(const float segs[8], float p[2], std::int32_t& code, float& t1, float& t2);

// gm02f, line and circle intersections: kind 2: the line (data 0-3) and the
// circle (data 4-6); kind 3: the circles (data 0-2) and (data 4-6), data 3 not
// read; kind 1 or less: the two segments of data 0-7 (parallel lines give ref
// and status 1); above 3: status 0 and p unchanged. Of two points, the one
// nearer to ref. Reads CMDSTA.units_scale, which scales the tolerance on
// squared distances.
void gm02f(const float* data, const float ref[2], std::int32_t kind, std::int32_t& status, float p[2]);

// Two circles (cx, cy, r) in double precision, concentric when the squared
// distance of the centres is at most tau: the point and status of gm02f kind
// 3, the nearer of two points to ref chosen strictly (the first on a tie).
void intersect_circles_d(const double c1[3], const double c2[3], double tau, const double ref[2], double p[2],
                         std::int32_t& status);
