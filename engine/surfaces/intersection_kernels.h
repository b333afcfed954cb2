// The facet kernels of the surface/surface intersection: the plane through
// three points, the line two facet planes share, the stretch of that line
// inside each facet and the overlap of the two stretches, each in single
// and in double precision. None touches shared words or keeps state.
#pragma once

#include <array>
#include <cstdint>

// A plane a x + b y + c z = d, (a, b, c) a unit normal once it is known.
template <typename T>
using FacetPlane = std::array<T, 4>;

// The plane through p1, p2, p3: n = (p3 - p1) x (p2 - p1) into a, b, c.
// Below 0.0001 in length (collinear points) n stays unnormalised and d keeps
// its value; false then. Otherwise n is made a unit vector (rounded to the
// precision) and d = n . p1.
bool plane_through_three_points(const float p1[3], const float p2[3], const float p3[3], FacetPlane<float>& plane);
bool plane_through_three_points_d(const double p1[3], const double p2[3], const double p3[3],
                                  FacetPlane<double>& plane);

// The line two planes share: a point, a direction (not normalised) and the
// axis code (1 x, 2 y, 3 z) whose coordinate names a point of the line.
// Code 0: the planes have no common line.
template <typename T>
struct FacetLine {
  std::array<T, 3> point{};
  std::array<T, 3> direction{};
  std::int32_t code = 0;
};

// The common line of plane 1 (of the facet with corner e) and plane 2 (of
// the facet with corner a): from the crossings with two coordinate planes,
// the trace in a plane perpendicular to an axis, or the line parallel to an
// axis whose coefficient is 0 in both.
FacetLine<float> intersect_facet_planes(const FacetPlane<float>& p1, const FacetPlane<float>& p2, const float e[3],
                                        const float a[3]);
FacetLine<double> intersect_facet_planes_d(const FacetPlane<double>& p1, const FacetPlane<double>& p2,
                                           const double e[3], const double a[3]);

// A facet: four corners in order round the cell; a triangle repeats its
// third corner.
template <typename T>
using Facet = std::array<std::array<T, 3>, 4>;

// The stretches of the line inside facet 1 (s1..e1) and facet 2 (s2..e2) as
// values of the coordinate of `axis` (1 x, 2 y, 3 z). Returns the axis code:
// unchanged on success; the next axis (x to 2, y to 3, z to 1) when the line
// does not run along this axis or a facet gives fewer than two distinct
// crossings. The tolerance is 0.0005 in single and 0.00001 in double
// precision.
struct Stretches {
  double s1 = 0, e1 = 0, s2 = 0, e2 = 0;
};
std::int32_t clip_line_to_facets(std::int32_t axis, const Facet<float>& f1, const Facet<float>& f2,
                                 const FacetLine<float>& line, Stretches& out);
std::int32_t clip_line_to_facets_d(std::int32_t axis, const Facet<double>& f1, const Facet<double>& f2,
                                   const FacetLine<double>& line, Stretches& out);

// The overlap of the two stretches on the line, parameter coordinate `axis`:
// true with the segment's end points p and q; false when the stretches do
// not meet (1e-8 apart or more). Stretches that meet at one value give a
// segment of length 0.
bool overlap_facet_intervals(const Stretches& s, std::int32_t axis, const FacetLine<float>& line, float p[3],
                             float q[3]);
bool overlap_facet_intervals_d(const Stretches& s, std::int32_t axis, const FacetLine<double>& line, double p[3],
                               double q[3]);
