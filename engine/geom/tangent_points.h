// The points of a curve whose tangent passes through a given point or runs
// parallel to a given direction, and the side of a point on which a curve
// mainly lies; the solvers behind the tangent line modes.
//
// Points and directions are (x, y) in current-view coordinates; results are
// two points (x1, y1, x2, y2). Arcs and circles are solved in closed form;
// other curves by two stepping passes along their parameter, one from each
// end of its range, reversing with a quarter step at each sign change of
// the test value. A pass that finds no solution still leaves its last point.
#pragma once

#include <cstdint>

// Points of the curve whose tangent passes through p: count = how many of
// the two are solutions (0, 1 or 2), or -1 when p lies on the curve (out is
// then p and p moved along the tangent there). p inside a circle gives 0 and
// leaves out; a line has no such points (0, out left).
void tangent_points_to_curve(const float p[2], std::int32_t id, float out[4], std::int32_t& count);
// Points of the curve whose tangent is parallel to dir; flag = 1 when the
// search never came near a solution. A line has no such points (flag 1, out
// left).
void tangent_points_parallel_to(const float dir[2], std::int32_t id, float out[4], std::int32_t& flag);
// The side code of the mean of nine points along the curve seen from p:
// 1007 -x, 1008 +x, 1009 -y, 1010 +y.
void curve_side_code(std::int32_t id, const float p[2], std::int32_t& code);
