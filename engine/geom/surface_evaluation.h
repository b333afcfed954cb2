// Surface evaluation: the point of a stored surface at a parameter pair, with
// its tangent vectors and unit normal on request.
//
// evsxx  point, tangents and normal of a surface at (u, v)
//
// A request is the pair (k, id) in two consecutive words: id names the
// surface; abs(k) selects the results:
//   1   point, at the stored (u, v) (workers may leave tangents too);
//   2   point, unit tangents, unit normal;
//   3   point at (u, v) taken from the unit square and mapped into the
//       surface's parameter rectangle; tangents and normal as the worker
//       leaves them, not normalised;
//   4+  as 3, with unit tangents and unit normal.
// k < 0 rebuilds the worker's set-up (and for abs(k) >= 3 the mapping); k > 0
// reuses the set-up of the previous call of the same surface.
//
// The parameters are CMDSTA.surf_u and CMDSTA.surf_v; the results go to
// CMDSTA.surf_point, surf_normal, surf_tangent_u and surf_tangent_v, in model
// coordinates. A request of abs(k) >= 3 gives the caller's (u, v) back.
//
// Surface types: 18 plane and 21 ruled surface (two curves), 19 surface of
// revolution, 24 sphere, 25 cylinder, 26 torus, 27 cone (a generating curve
// turned about an axis), 20 tabulated cylinder (a curve swept along a
// direction), 22 free-form surface (a network of curves), 23 swept-arc
// surface (three 3-D strings), 28 not evaluated, 29 composite surface.
#pragma once

#include <cstdint>

enum SurfaceType : std::int32_t {
  SURFACE_PLANE = 18,
  SURFACE_REVOLUTION = 19,
  SURFACE_TABULATED = 20,
  SURFACE_RULED = 21,
  SURFACE_FREE_FORM = 22,
  SURFACE_SWEPT_ARC = 23,
  SURFACE_SPHERE = 24,
  SURFACE_CYLINDER = 25,
  SURFACE_TORUS = 26,
  SURFACE_CONE = 27,
  SURFACE_NOT_EVALUATED = 28,
  SURFACE_COMPOSITE = 29,
};

// What evsxx returns for a type-28 surface.
constexpr std::int32_t SURFACE_NOT_EVALUATED_RETURN = 10;

// evsxx, evaluate a surface: the request (k, id) as above. Returns 10 for a
// type-28 surface and the subtype minus 2 for a composite surface of subtype
// 2-4 (both leave the evaluation words as they were), otherwise 0. Reads
// CMDSTA.surf_u, CMDSTA.surf_v. Writes CMDSTA.surf_point, surf_normal,
// surf_tangent_u, surf_tangent_v and ENTHDR (eu04); makes the surface's and
// its curves' pages resident.
std::int32_t evsxx(const std::int32_t request[2]);

// The member evaluator of composite surfaces: evsxx's mapping and order
// rules with a mapping of its own, for any member type but the composite
// surface, which is not evaluated as a member.
std::int32_t eval_member_surface(const std::int32_t request[2]);

// Workers, on the surface evsxx has read (eu04); each takes the request with
// the order already reduced to 1 or 2 in magnitude.
void eval_ruled_surface(const std::int32_t request[2]);
void eval_revolved_surface(const std::int32_t request[2]);
void eval_free_form_surface(const std::int32_t request[2]);
void eval_swept_arc_surface(const std::int32_t request[2]);
void eval_composite_surface(const std::int32_t request[2]);

// The point of the free-form surface set up last at (u, v) into out; false
// when the surface's data do not describe a network of curves.
bool eval_free_form_point(float u, float v, float out[3]);
// The point of the swept-arc surface set up last at (u, v) into out; false
// where the arc is not defined (the rails lie in line with the centre).
bool swept_arc_point(float u, float v, float out[3]);

// The eight cubic Hermite values at x: H0 = 1 - 3x^2 + 2x^3, H1 = x^2 (3 - 2x),
// H2 = x (1 - x)^2, H3 = x^2 (x - 1), then their derivatives. Touches no shared
// words.
void hermite_blend(float x, float out[8]);

// The point on an arc about the origin that starts at d1, turns towards d2
// and keeps the radius abs(d1): at the fraction v of the angle between d1 and
// d2. False (out unchanged) when d1 and d2 are in line or either is zero.
// Touches no shared words.
bool swept_arc_offset(const float d1[3], const float d2[3], float v, float out[3]);
