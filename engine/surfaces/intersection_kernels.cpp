// The facet kernels of the surface/surface intersection, written once for
// both precisions.
//
// Sections: the plane; the common line; the clip; the overlap; the named
// single and double forms.
#include "engine/surfaces/intersection_kernels.h"

#include <algorithm>
#include <cmath>

namespace {

// ---- The plane

template <typename T>
bool plane_through(const T p1[3], const T p2[3], const T p3[3], FacetPlane<T>& plane) {
  const T u[3] = {p3[0] - p1[0], p3[1] - p1[1], p3[2] - p1[2]};
  const T v[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
  plane[0] = u[1] * v[2] - u[2] * v[1];
  plane[1] = u[2] * v[0] - u[0] * v[2];
  plane[2] = u[0] * v[1] - u[1] * v[0];
  const T length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
  if (length < T(0.0001)) return false;
  for (int i = 0; i < 3; ++i) plane[i] = plane[i] / length;
  plane[3] = plane[1] * p1[1] + plane[0] * p1[0] + plane[2] * p1[2];
  return true;
}

// ---- The common line

template <typename T>
FacetLine<T> make_line(std::array<T, 3> point, std::array<T, 3> direction, std::int32_t code) {
  FacetLine<T> line;
  line.point = point;
  line.direction = direction;
  line.code = code;
  return line;
}

// Plane `q` (with coefficients a, b, c) perpendicular to the axis `axis`
// (0 x, 1 y, 2 z): its other two coefficients are 0.
template <typename T>
bool perpendicular_to(const FacetPlane<T>& q, int axis) {
  return q[(axis + 1) % 3] == 0 && q[(axis + 2) % 3] == 0 && q[axis] != 0;
}

template <typename T>
FacetLine<T> common_line(const FacetPlane<T>& p1, const FacetPlane<T>& p2, const T e[3], const T a[3]) {
  const T a1 = p1[0], b1 = p1[1], c1 = p1[2], d1 = p1[3];
  const T a2 = p2[0], b2 = p2[1], c2 = p2[2], d2 = p2[3];
  // Plane 1 perpendicular to an axis: the trace of plane 2 in it.
  if (perpendicular_to(p1, 2)) {
    const T k = d2 - c2 * e[2];
    if (a2 != 0 && b2 != 0) return make_line<T>({0, k / b2, e[2]}, {k / a2, -k / b2, 0}, 1);
    if (a2 == 0 && b2 != 0) return make_line<T>({0, k / b2, e[2]}, {1, 0, 0}, 1);
    if (b2 == 0 && a2 != 0) return make_line<T>({k / a2, 0, e[2]}, {0, 1, 0}, 2);
    return make_line<T>({0, 0, e[2]}, {1, 1, 0}, 1);
  }
  if (perpendicular_to(p1, 1)) {
    const T k = d2 - b2 * e[1];
    if (a2 != 0 && c2 != 0) return make_line<T>({0, e[1], k / c2}, {k / a2, 0, -k / c2}, 1);
    if (a2 == 0 && c2 != 0) return make_line<T>({0, e[1], k / c2}, {1, 0, 0}, 1);
    if (c2 == 0 && a2 != 0) return make_line<T>({k / a2, e[1], 0}, {0, 0, 1}, 3);
    return make_line<T>({0, e[1], 0}, {1, 0, 1}, 1);
  }
  if (perpendicular_to(p1, 0)) {
    const T k = d2 - a2 * e[0];
    if (b2 != 0 && c2 != 0) return make_line<T>({e[0], 0, k / c2}, {0, k / b2, -k / c2}, 2);
    if (c2 == 0 && b2 != 0) return make_line<T>({e[0], k / b2, 0}, {0, 0, 1}, 3);
    if (b2 == 0 && c2 != 0) return make_line<T>({e[0], 0, k / c2}, {0, 1, 0}, 2);
    return make_line<T>({e[0], 0, 0}, {0, 1, 1}, 2);
  }
  // Plane 2 perpendicular to an axis, plane 1 general in the two others.
  if (perpendicular_to(p2, 2) && a1 != 0 && b1 != 0) {
    const T k = d1 - c1 * a[2];
    return make_line<T>({0, k / b1, a[2]}, {k / a1, -k / b1, 0}, 1);
  }
  if (perpendicular_to(p2, 1) && a1 != 0 && c1 != 0) {
    const T k = d1 - b1 * a[1];
    return make_line<T>({0, a[1], k / c1}, {k / a1, 0, -k / c1}, 1);
  }
  if (perpendicular_to(p2, 0) && b1 != 0 && c1 != 0) {
    const T k = d1 - a1 * a[0];
    return make_line<T>({a[0], 0, k / c1}, {0, k / b1, -k / c1}, 2);
  }
  // A coordinate with coefficient 0 in both planes: the line runs along
  // that axis; the other two come from the planes through the corners.
  const T w = a1 * c2 - c1 * a2, x = b1 * c2 - c1 * b2, z = a1 * b2 - b1 * a2;
  if (a1 == 0 && a2 == 0) {
    if (x == 0) return {};
    const T r1 = b1 * e[1] + c1 * e[2], r2 = b2 * a[1] + c2 * a[2];
    return make_line<T>({0, (r1 * c2 - c1 * r2) / x, (b1 * r2 - b2 * r1) / x}, {1, 0, 0}, 1);
  }
  if (b1 == 0 && b2 == 0) {
    if (w == 0) return {};
    const T r1 = a1 * e[0] + c1 * e[2], r2 = a2 * a[0] + c2 * a[2];
    return make_line<T>({(r1 * c2 - c1 * r2) / w, 0, (a1 * r2 - a2 * r1) / w}, {0, 1, 0}, 2);
  }
  if (c1 == 0 && c2 == 0) {
    if (z == 0) return {};
    const T r1 = a1 * e[0] + b1 * e[1], r2 = a2 * a[0] + b2 * a[1];
    return make_line<T>({(r1 * b2 - b1 * r2) / z, (a1 * r2 - a2 * r1) / z, 0}, {0, 0, 1}, 3);
  }
  // The general case: the crossings with two coordinate planes.
  const std::array<T, 3> at_x0 = {0, (c2 * d1 - c1 * d2) / (x != 0 ? x : 1), (b1 * d2 - b2 * d1) / (x != 0 ? x : 1)};
  const std::array<T, 3> at_y0 = {(c2 * d1 - c1 * d2) / (w != 0 ? w : 1), 0, (a1 * d2 - a2 * d1) / (w != 0 ? w : 1)};
  const std::array<T, 3> at_z0 = {(b2 * d1 - b1 * d2) / (z != 0 ? z : 1), (a1 * d2 - a2 * d1) / (z != 0 ? z : 1), 0};
  std::array<T, 3> from{}, to{};
  if (w * x != 0) {
    from = at_x0;
    to = at_y0;
  } else if (x * z != 0) {
    from = at_x0;
    to = at_z0;
  } else if (w * z != 0) {
    from = at_y0;
    to = at_z0;
  } else {
    return {};
  }
  std::array<T, 3> direction = {to[0] - from[0], to[1] - from[1], to[2] - from[2]};
  // A line through the axis the two crossings lie on has them at one
  // point: the direction is then that of the line itself.
  if (direction[0] == 0 && direction[1] == 0 && direction[2] == 0) direction = {x, -w, z};
  return make_line<T>(from, direction, 1);
}

// ---- The clip

template <typename T>
struct Tolerance;
template <>
struct Tolerance<float> {
  static constexpr float value = 0.0005f;
};
template <>
struct Tolerance<double> {
  static constexpr double value = 0.00001;
};

// The point of the line whose coordinate m is `value`.
template <typename T>
std::array<T, 3> line_point_at(const FacetLine<T>& line, int m, T value) {
  std::array<T, 3> p{};
  const T t = (value - line.point[static_cast<std::size_t>(m)]) / line.direction[static_cast<std::size_t>(m)];
  for (std::size_t i = 0; i < 3; ++i) p[i] = line.point[i] + line.direction[i] * t;
  p[static_cast<std::size_t>(m)] = value;
  return p;
}

// The stretch of the line in one facet along coordinate m; false with
// fewer than two distinct crossings.
template <typename T>
bool facet_stretch(int m, const Facet<T>& f, const FacetLine<T>& line, T& s, T& e) {
  // The projections tried for an edge, in order: xy, xz, yz (the z form xz,
  // yz, xy).
  static constexpr int PROJECTIONS[3][3][2] = {
      {{0, 1}, {0, 2}, {1, 2}}, {{0, 1}, {0, 2}, {1, 2}}, {{0, 2}, {1, 2}, {0, 1}}};
  const T tol = Tolerance<T>::value;
  const auto& p0 = line.point;
  const auto& d = line.direction;
  bool have_first = false;
  std::array<T, 3> last{};
  for (std::size_t k = 0; k < 4; ++k) {
    const auto& a = f[k];
    const auto& b = f[(k + 1) % 4];
    const T ed[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    bool found = false;
    T t = 0;
    for (const auto& ij : PROJECTIONS[m]) {
      const auto i = static_cast<std::size_t>(ij[0]), j = static_cast<std::size_t>(ij[1]);
      // t d - s ed = a - p0 in coordinates i and j.
      const T det = ed[i] * d[j] - d[i] * ed[j];
      if (det == 0) continue;
      t = (ed[i] * (a[j] - p0[j]) - ed[j] * (a[i] - p0[i])) / det;
      found = true;
      break;
    }
    if (!found) continue;
    const std::array<T, 3> c =
        line_point_at(line, m, p0[static_cast<std::size_t>(m)] + t * d[static_cast<std::size_t>(m)]);
    bool counts = true;
    for (std::size_t i = 0; i < 3; ++i) {
      const T lo = std::min(a[i], b[i]) - tol, hi = std::max(a[i], b[i]) + tol;
      if (c[i] < lo || c[i] > hi) counts = false;
    }
    if (!counts) continue;
    if (!have_first) {
      have_first = true;
      last = c;
      s = c[static_cast<std::size_t>(m)];
      continue;
    }
    bool distinct = false;
    for (std::size_t i = 0; i < 3; ++i)
      if (std::fabs(c[i] - last[i]) >= tol) distinct = true;
    if (!distinct) continue;
    e = c[static_cast<std::size_t>(m)];
    return true;
  }
  return false;
}

template <typename T>
std::int32_t clip_both(std::int32_t axis, const Facet<T>& f1, const Facet<T>& f2, const FacetLine<T>& line,
                       Stretches& out) {
  const std::int32_t next = axis % 3 + 1;
  if (axis < 1 || axis > 3) return 1;
  const int m = axis - 1;
  if (line.direction[static_cast<std::size_t>(m)] == 0) return next;
  T s1 = 0, e1 = 0, s2 = 0, e2 = 0;
  if (!facet_stretch(m, f1, line, s1, e1) || !facet_stretch(m, f2, line, s2, e2)) return next;
  out = {s1, e1, s2, e2};
  return axis;
}

// ---- The overlap

template <typename T>
bool overlap(const Stretches& s, std::int32_t axis, const FacetLine<T>& line, T p[3], T q[3]) {
  const T lo1 = std::min(T(s.s1), T(s.e1)), hi1 = std::max(T(s.s1), T(s.e1));
  const T lo2 = std::min(T(s.s2), T(s.e2)), hi2 = std::max(T(s.s2), T(s.e2));
  const T lo = std::max(lo1, lo2);
  T hi = std::min(hi1, hi2);
  constexpr T SAME = T(1e-8);
  if (lo - hi >= SAME) return false;
  if (hi < lo) hi = lo;  // closer than 1e-8: one value
  const int m = std::clamp(axis, 1, 3) - 1;
  if (line.direction[static_cast<std::size_t>(m)] == 0) return false;
  const std::array<T, 3> a = line_point_at(line, m, lo), b = line_point_at(line, m, hi);
  std::copy(a.begin(), a.end(), p);
  std::copy(b.begin(), b.end(), q);
  return true;
}

}  // namespace

// ---- The named single and double forms

bool plane_through_three_points(const float p1[3], const float p2[3], const float p3[3], FacetPlane<float>& plane) {
  return plane_through(p1, p2, p3, plane);
}
bool plane_through_three_points_d(const double p1[3], const double p2[3], const double p3[3],
                                  FacetPlane<double>& plane) {
  return plane_through(p1, p2, p3, plane);
}

FacetLine<float> intersect_facet_planes(const FacetPlane<float>& p1, const FacetPlane<float>& p2, const float e[3],
                                        const float a[3]) {
  return common_line(p1, p2, e, a);
}
FacetLine<double> intersect_facet_planes_d(const FacetPlane<double>& p1, const FacetPlane<double>& p2,
                                           const double e[3], const double a[3]) {
  return common_line(p1, p2, e, a);
}

std::int32_t clip_line_to_facets(std::int32_t axis, const Facet<float>& f1, const Facet<float>& f2,
                                 const FacetLine<float>& line, Stretches& out) {
  return clip_both(axis, f1, f2, line, out);
}
std::int32_t clip_line_to_facets_d(std::int32_t axis, const Facet<double>& f1, const Facet<double>& f2,
                                   const FacetLine<double>& line, Stretches& out) {
  return clip_both(axis, f1, f2, line, out);
}

bool overlap_facet_intervals(const Stretches& s, std::int32_t axis, const FacetLine<float>& line, float p[3],
                             float q[3]) {
  return overlap(s, axis, line, p, q);
}
bool overlap_facet_intervals_d(const Stretches& s, std::int32_t axis, const FacetLine<double>& line, double p[3],
                               double q[3]) {
  return overlap(s, axis, line, p, q);
}
