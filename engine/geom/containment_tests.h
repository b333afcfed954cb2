// Whether a polyline lies inside a box or crosses a fence, whether a point
// lies inside a fence polygon, and arcs cut into points for those tests.
//
// A polyline is n points in one real array with a stride chosen by its mode:
// 1 (x, y) pairs, 2 (x, y, z), 3 six-word records led by x, y. Only x and y
// are used. A box is two opposite corners (x1, y1, x2, y2) in any order. A
// fence is m + 1 points (x, y), its edges joining consecutive points (the
// caller repeats the first point last).
#pragma once

#include <cstdint>

// Classes of a polyline against a box or fence.
enum Containment : std::int32_t {
  INSIDE = 1,
  OUTSIDE = 2,
  CROSSING = 3,
};

// Reals per point of a polyline mode (2 for any mode but 2 and 3).
std::int32_t polyline_stride(std::int32_t mode);

// INSIDE, OUTSIDE or CROSSING for the polyline against the box (closed: a
// point on its border is inside). Touches no shared words.
Containment classify_polyline_in_box(std::int32_t n, const float* pts, std::int32_t mode, const float box[4]);

// CROSSING when some segment of the polyline crosses some fence edge, else
// 0. Touches no shared words.
std::int32_t polylines_cross(std::int32_t n, const float* pts, std::int32_t mode, std::int32_t m, const float* fence);

// INSIDE or OUTSIDE (a point on the border is outside), counted on a grid of
// 1e-4 in 64-bit integers. Touches no shared words.
Containment point_in_polygon_scaled(const float p[2], std::int32_t m, const float* fence);

// INSIDE or OUTSIDE by the crossings of a long downward segment from p.
// Touches no shared words.
Containment point_in_polygon_by_ray(const float p[2], std::int32_t m, const float* fence);

// The arc record (start angle, end angle, cx, cy, z, r; radians) cut into
// points (x, y, z) from its start to exactly its end, at most max_points of
// them; returns their number. Reads CMDSTA.arc_resolution.
std::int32_t tessellate_arc_points(const float arc[6], float* pts, std::int32_t max_points);
