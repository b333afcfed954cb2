// Window and fence containment tests of polylines and points, and arcs cut into points for them.
#include "engine/geom/containment_tests.h"

#include <algorithm>
#include <cmath>

#include "engine/exec/real_to_int.h"
#include "engine/geom/segment_intersections.h"
#include "engine/store/saved_state.h"

namespace {

// Points on the box edge count as inside, since all four comparisons are inclusive. The limits
// must already be ordered, as classify_polyline_in_box does with min and max.
Containment point_class(const float* p, float xmin, float xmax, float ymin, float ymax) {
  return xmin <= p[0] && p[0] <= xmax && ymin <= p[1] && p[1] <= ymax ? INSIDE : OUTSIDE;
}

bool segments_meet(const float a[2], const float b[2], const float c[2], const float d[2]) {
  const float segs[8] = {a[0], a[1], b[0], b[1], c[0], c[1], d[0], d[1]};
  float p[2];
  std::int32_t code = 0;
  float t1 = 0.0f, t2 = 0.0f;
  gm02l(segs, p, code, t1, t2);
  return code == 4;
}

// A coordinate on the 1e-4 grid. 64 bits hold every grid value of a drawing
// coordinate; beyond that the value is held.
std::int64_t grid(float v) {
  // Adding 0.5 before truncation rounds a positive value to the nearest step: 1.23456 becomes
  // 12346. The clamp below keeps the cast within the 64-bit range, outside which it would be
  // undefined.
  const double x = std::trunc(static_cast<double>(v) * 10000.0 + 0.5);
  return static_cast<std::int64_t>(std::clamp(x, -9.0e18, 9.0e18));
}

}  // namespace

std::int32_t polyline_stride(std::int32_t mode) { return mode == 2 ? 3 : mode == 3 ? 6 : 2; }

// Stops at the first vertex whose class differs from the first one's, so the edge tests run only
// while all vertices so far lie outside. The box corners may come in any order, and a single point
// just gets its own class.
Containment classify_polyline_in_box(std::int32_t n, const float* pts, std::int32_t mode, const float box[4]) {
  const std::int32_t stride = polyline_stride(mode);
  const float xmin = std::min(box[0], box[2]), xmax = std::max(box[0], box[2]);
  const float ymin = std::min(box[1], box[3]), ymax = std::max(box[1], box[3]);
  if (n < 1) return OUTSIDE;
  const Containment first = point_class(pts, xmin, xmax, ymin, ymax);
  const float ring[5][2] = {{xmin, ymin}, {xmin, ymax}, {xmax, ymax}, {xmax, ymin}, {xmin, ymin}};
  for (std::int32_t k = 1; k < n; ++k) {
    const float* a = pts + stride * (k - 1);
    const float* b = pts + stride * k;
    const Containment here = point_class(b, xmin, xmax, ymin, ymax);
    if (here != first) return CROSSING;
    // The box is convex, so a segment between two inside points cannot leave it.
    if (here == INSIDE) continue;
    // Both ends outside does not settle it: with a box from 0 to 10, the segment (-1, 5) to (11,
    // 5) passes right through. Only segments lying wholly beyond one side are skipped before the
    // four edge tests.
    const bool can_touch = (a[0] >= xmin || b[0] >= xmin) && (a[0] <= xmax || b[0] <= xmax) &&
                           (a[1] >= ymin || b[1] >= ymin) && (a[1] <= ymax || b[1] <= ymax);
    if (!can_touch) continue;
    for (int e = 0; e < 4; ++e)
      if (segments_meet(a, b, ring[e], ring[e + 1])) return CROSSING;
  }
  return first;
}

// Tests edges only, so a polyline wholly inside the fence also gives 0. The fence must hold m + 1
// points, because edge e ends at point e + 1.
std::int32_t polylines_cross(std::int32_t n, const float* pts, std::int32_t mode, std::int32_t m, const float* fence) {
  const std::int32_t stride = polyline_stride(mode);
  for (std::int32_t k = 1; k < n; ++k)
    for (std::int32_t e = 0; e < m; ++e)
      if (segments_meet(pts + stride * (k - 1), pts + stride * k, fence + 2 * e, fence + 2 * e + 2)) return CROSSING;
  return 0;
}

// Counts the fence edges that pass below the point, an odd count meaning inside; a point found on
// the border is OUTSIDE. Comparing whole grid values makes the equality tests exact.
Containment point_in_polygon_scaled(const float p[2], std::int32_t m, const float* fence) {
  const std::int64_t X = grid(p[0]), Y = grid(p[1]);
  // The fence is closed by its repeated first point: the vertex after the
  // last is the second one.
  const bool closed = m >= 1 && fence[0] == fence[2 * m] && fence[1] == fence[2 * m + 1];
  std::int32_t crossings = 0;
  for (std::int32_t i = 0; i < m; ++i) {
    const float* a = fence + 2 * i;
    const std::int64_t x1 = grid(a[0]), y1 = grid(a[1]);
    std::int32_t j = i + 1;
    const float* b = fence + 2 * j;
    bool extended = false;
    for (std::int32_t steps = 0; steps <= m; ++steps) {
      const std::int64_t x2 = grid(b[0]), y2 = grid(b[1]);
      // An extended edge only asks whether the fence goes on past the
      // point's column, whatever the height of the next vertex.
      if (!extended && y1 > Y && y2 > Y) break;
      if (x1 == x2) {
        if (x1 == X && std::min(y1, y2) <= Y && Y <= std::max(y1, y2)) return OUTSIDE;
        break;
      }
      // The start column is excluded and the end column included, so a vertex in the point's
      // column is handled by the edge arriving there and not again by the one leaving it.
      const bool in_range = x2 < x1 ? (x2 <= X && X < x1) : (x1 < X && X <= x2);
      if (!in_range) break;
      if (y1 == Y && y2 == Y) return OUTSIDE;
      if (x2 != X) {
        if (!extended) {
          const double slope = (static_cast<double>(a[1]) - b[1]) / (static_cast<double>(a[0]) - b[0]);
          const double height = std::trunc(slope * static_cast<double>(X - x1) + static_cast<double>(y1));
          if (height > static_cast<double>(Y)) break;
          if (height == static_cast<double>(Y)) return OUTSIDE;
        }
        // For point (1, 1) and vertices (0, 0), (1, 0), (2, 0), the first edge is extended to (2,
        // 0) and counts once. Had the fence turned back to x = 0.5, the range test would have
        // failed and nothing would count.
        ++crossings;
        break;
      }
      if (y2 > Y) break;
      if (y2 == Y) return OUTSIDE;
      // The edge ends straight below the point: it goes on to the next vertex.
      if (j >= m) {
        if (!closed) return OUTSIDE;
        j = 0;
      }
      ++j;
      b = fence + 2 * j;
      extended = true;
    }
  }
  return crossings % 2 == 1 ? INSIDE : OUTSIDE;
}

Containment point_in_polygon_by_ray(const float p[2], std::int32_t m, const float* fence) {
  const float below[2] = {p[0], p[1] - 1e30f};
  std::int32_t crossings = 0;
  for (std::int32_t e = 0; e < m; ++e)
    if (segments_meet(p, below, fence + 2 * e, fence + 2 * e + 2)) ++crossings;
  return crossings % 2 == 1 ? INSIDE : OUTSIDE;
}

std::int32_t tessellate_arc_points(const float arc[6], float* pts, std::int32_t max_points) {
  const float start = arc[0], end = arc[1], cx = arc[2], cy = arc[3], z = arc[4], r = arc[5];
  const float pieces = static_cast<float>((end - start) * CMDSTA.arc_resolution * 0.1);
  std::int32_t b = truncate_to_int32(pieces);
  // Short, empty or reversed sweeps still get two pieces. With arc_resolution 20, a sweep of 3
  // radians gives 6 pieces and 7 points.
  if (b < 2) b = 2;
  if (max_points < 3) return 0;
  b = std::min(b, max_points - 1);
  const float step = (end - start) / static_cast<float>(b);
  for (std::int32_t k = 0; k < b; ++k) {
    const float a = start + static_cast<float>(k) * step;
    pts[3 * k] = cx + r * std::cos(a);
    pts[3 * k + 1] = cy + r * std::sin(a);
    pts[3 * k + 2] = z;
  }
  // Taken from the end angle itself, so rounding in the step does not shift the last point.
  pts[3 * b] = cx + r * std::cos(end);
  pts[3 * b + 1] = cy + r * std::sin(end);
  pts[3 * b + 2] = z;
  return b + 1;
}
