// Curve evaluation: the point of a stored curve at a parameter, with its
// first derivative on request, and (in nearest_parameter.cpp) the parameter
// of the curve point nearest to a given point.
//
// evcur  point (and derivative) of a curve at a parameter
// evcxt  parameter of the curve point nearest to a point
//
// A request is the pair (n, id): id names the curve; abs(n) = 1 asks for the
// point, 2 for the point and the derivative; n <= 0 (for the planar spline
// n < 0) makes the worker read the entity afresh and rebuild its cached
// set-up, n > 0 reuses the set-up of the previous call, which is only right
// when that call was for the same entity.
//
// The parameter is CMDSTA.evaluation[EVAL_PARAM]; the point and the derivative
// go to the words after it, in the coordinates the curve is stored in.
#pragma once

#include <cstdint>

// Positions in CMDSTA.evaluation: the parameter, then point x, y, z, then the
// derivative x, y, z (the derivative follows the point, so the six results can
// be copied as one run).
constexpr int EVAL_PARAM = 0;
constexpr int EVAL_POINT = 1;
constexpr int EVAL_DERIV = 4;

// evcur, evaluate a curve: stores t, evaluates (n, id) and copies 3 abs(n)
// reals (at most the point and the derivative) to out. Writes CMDSTA.evaluation
// (parameter, point, derivative) and ENTHDR (eu04); makes the curve's pages
// resident.
void evcur(std::int32_t n, std::int32_t id, float t, float out[]);

// evcxt, parameter of the nearest point: the parameter t of the point of the
// curve nearest to p (x, y in the current view), and flag 1 when t lies within
// the curve's stored range, -1 otherwise or for a type it does not serve. The
// curve is left evaluated at t. Reads VIEWST.current_view and
// VIEWST.model_view. Writes CMDSTA.evaluation and ENTHDR (eu04); makes the
// curve's pages and view pages resident.
void evcxt(const std::int32_t request[2], const float p[2], float& t, std::int32_t& flag);

// Reads the entity (eu04) and calls the worker of its type.
void evaluate_curve_at_param(const std::int32_t request[2]);

// Workers, on the current entity.
void eval_line_at_param(const std::int32_t request[2]);
void eval_arc_at_param(const std::int32_t request[2]);
void eval_composite_at_param(const std::int32_t request[2]);
void eval_2d_string_at_param(const std::int32_t request[2]);
void eval_3d_spline_at_param(const std::int32_t request[2]);
void eval_3d_string_at_param(const std::int32_t request[2]);
void eval_centre_mark_arm(const std::int32_t request[2]);
// Real words 0-2 as the point; (1, 1, 1) as the derivative when abs(n) = 2.
void copy_stored_point(const std::int32_t request[2]);
// Double-precision workers: the record holds t, then x, y, z, dx, dy, dz.
void eval_conic_d(const std::int32_t request[2], double record[7]);
void eval_planar_spline_d(const std::int32_t request[2], double record[7]);
// Single-precision twins for display and picking, with caches of their own;
// they read the entity (eu04) when they set up.
void eval_conic_point_f(const std::int32_t request[2]);
void eval_planar_spline_f(const std::int32_t request[2]);
