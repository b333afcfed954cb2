// The 3-D spline fit: the exported tangent routines, the thinning of the
// given points and the entity record (type 9, subtype 2) they make. Touches
// no shared words.
//
// gc309a  chords, end rows and end tangents of the tangent system
// gc309b  interior rows, and the solved tangents
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/surfaces/surface_definitions.h"

// The most points the command and the exported routines take.
inline constexpr std::int32_t SPLINE_3D_MOST_POINTS = 165;
// The most points a stored spline holds: 7 n + 2 reals within 1,023 words.
inline constexpr std::int32_t SPLINE_3D_MOST_STORED = 145;

// gc309a, end rows: for n points (3 n reals), the n - 1 chords, rows 1 and n
// of the system (diagonal 1) and their right-hand sides, the unit end
// tangents of the circles through the first and the last three points (the
// chord directions when those lie on one line). `lower`, `diagonal` and
// `upper` hold 165 rows, `rhs` and `tangents` 3 n reals, `chords` n - 1.
// Nothing is done for n outside 3 to 165.
void gc309a(const std::int32_t& n, const float* points, float* lower, float* diagonal, float* upper, float* rhs,
            float* chords, float* tangents);
// gc309b, interior rows and solve: rows 2 to n - 1 (diagonal 2 (c_{k-1} +
// c_k), no off-diagonal entries), the system solved per coordinate; the
// tangents as solved (not of unit length). Same arguments as gc309a, after
// it.
void gc309b(const std::int32_t& n, const float* points, float* lower, float* diagonal, float* upper, float* rhs,
            float* chords, float* tangents);

// A given point and where it came from (a picked point entity's id, or 0).
struct SplinePoint {
  Point3 p{};
  std::int32_t source = 0;
};

// The points the fit keeps of those given: the first three and the last
// three always; another is dropped when it lies within 0.001 of the last
// kept one seen along z or along y. A point on the one before it (a chord
// of no length) is dropped wherever it is. Above 145 points, 145 spread
// evenly over them are kept, the first and the last among them.
std::vector<SplinePoint> thin_spline_points(std::span<const SplinePoint> given);

// The display segment count of a span of chord c between solved tangents
// t0 and t1, at the drawing's units scale.
std::int32_t spline_span_segments(float chord, const Point3& t0, const Point3& t1, float units_scale);

// The record of a 3-D spline through `points` (3 to 145 of them): 2 n
// integer words (n, the span segment counts, the sources) and 7 n + 2
// reals (0, the total chord length, then per point its chord length from
// the first, x, y, z and unit tangent).
struct Spline3dRecord {
  std::vector<std::int32_t> ints;
  std::vector<float> reals;
};
Spline3dRecord fit_3d_spline(std::span<const SplinePoint> points, float units_scale);
