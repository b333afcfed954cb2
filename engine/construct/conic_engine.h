// The conic engine: turns a conic definition (an ellipse, parabola or
// hyperbola by centre, axes and rotation, or a general conic by its six
// coefficients) into the 13 real words of a stored conic.
//
// build_conic_entity  the engine on the construction work areas
#pragma once

#include <cstdint>

#include "engine/geom/entity_layouts.h"

// The general conic A x^2 + B x y + C y^2 + D x + E y + F = 0, a kind of
// definition only (the stored kinds are in entity_layouts.h).
constexpr std::int32_t CONIC_GENERAL = 1;

// How the engine ended (CONWRK.conic_result).
enum ConicResult : std::int32_t {
  CONIC_BUILT = 1,
  CONIC_DEGENERATE = 2,  // nothing to store
};

// The most display segments a conic gets.
constexpr std::int32_t CONIC_MOST_SEGMENTS = 250;

// What the engine makes of one definition.
struct ConicBuild {
  std::int32_t kind = 0;  // the kind built (a general conic becomes 2, 3 or 4)
  std::int32_t result = CONIC_DEGENERATE;
  std::int32_t segments = 0;  // display segments, 2 to 250
  std::int32_t branch_fixed = 0;  // 1 when a general conic turned out a hyperbola (its branch point is not used)
  float words[13] = {};  // the stored real words: range, depth, start, end, centre, a, b, sin, cos
};

// The engine's arithmetic. `definition` holds the 14 definition words
// (numbered from 0): ellipse and hyperbola 0-1 range in degrees, 2-3 the
// semi-axes, 4 rotation in degrees; hyperbola 5-7 the branch point;
// parabola 0-1 the y range, 2 focal length, 4 rotation; general conic 0-5
// the coefficients A-F; 8-10 centre or vertex; 13 depth. With
// `branch_fixed` 1 a hyperbola's branch point is not used. Touches no
// shared words.
ConicBuild build_conic(std::int32_t kind, const float (&definition)[14], std::int32_t branch_fixed, float units_scale);

// An ellipse (or a circular arc: a = b) as it is stored: centre, semi-axes
// a along the direction (cos, sin) and b across it, and its range t0..t1
// of polar angles in its own axes (radians).
struct EllipseArc {
  float centre[2] = {};
  float a = 0, b = 0;
  float cos = 1, sin = 0;
  float t0 = 0, t1 = 0;
  float depth = 0;
};

// The image of `e` under the affine map p' = m p + d (m row by row:
// m[0] m[1] / m[2] m[3]), built as a stored ellipse: the same arc of the
// curve, the whole ellipse for a whole one; a map that turns it over
// keeps its range counter-clockwise. A map that flattens it builds
// nothing (CONIC_DEGENERATE). Touches no shared words.
ConicBuild ellipse_image(const EllipseArc& e, const double (&m)[4], const double (&d)[2], float units_scale);

// The display segments of an ellipse or hyperbola over t0..t1 (radians) with
// semi-axes a and b: grows with the sweep and the curvature, 2 to 250.
std::int32_t conic_arc_segments(float t0, float t1, float a, float b, float units_scale);

// build_conic_entity, conic engine: reads CONWRK.conic_kind, CONREAL.real_params
// words 0-13 and CMDSTA.units_scale; with `branch_fixed` 1 the branch point of
// a hyperbola is not used. Writes CONREAL.real_params words 0-12 (the stored
// words), CONWRK.conic_kind (the kind built), CONWRK.pick1 (segment count),
// CONWRK.conic_result and CONWRK.saved_view (VIEWST.current_view). Creates no
// entity. Declared with the construction commands.
