// Bulged segments, solid outlines and polyface edges of the DXF reader.
#include "exchange/dxf/reader/dxf_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

BulgePoints bulge_arc_points(DxfPoint2 p, DxfPoint2 q, float b, BulgeTolerances t, float pi, std::int32_t most) {
  BulgePoints out;
  const float theta = 4.0f * std::atan(std::fabs(b));
  const float d = std::hypot(p[0] - q[0], p[1] - q[1]);
  if (!((d >= t.inner || d >= t.outer) && theta >= t.angle)) return out;
  const float r = d / (2.0f * std::sin(theta / 2.0f));
  if (!(r > 0.0f) || !std::isfinite(r) || r + t.outer == 0.0f) return out;
  // Outside -1 to 1 only for tolerances as large as the radius: no points.
  const float c1 = (r - t.inner) / (r + t.outer), c2 = (r - t.inner) / r;
  if (!(c1 >= -1.0f && c1 <= 1.0f && c2 >= -1.0f && c2 <= 1.0f)) return out;
  const float a1 = std::acos(c1), a2 = std::acos(c2);
  if (a1 == a2 || a1 == 0.0f || !(2.0f * a2 < theta)) return out;
  const float wanted = std::trunc((theta - 2.0f * a1 - 2.0f * a2) / (2.0f * a1) + 1.0f);
  float m = wanted;
  float phi = 0, psi = 0;
  if (!(wanted + 1.0f <= static_cast<float>(most))) {
    // Too many for the scratch: `most` points with the same spread rule.
    out.cut = true;
    m = static_cast<float>(std::max(most - 1, 0));
    phi = theta / (2.0f * (m + 1.0f));
    psi = 0.0f;
  } else {
    phi = theta / (2.0f * (m + 1.0f + a2 / a1));
    psi = (theta - (2.0f * m + 2.0f) * phi) / 2.0f;
  }
  if (most <= 0) return out;
  const float beta = std::atan2(q[1] - p[1], q[0] - p[0]);
  const float s = b > 0.0f ? 1.0f : -1.0f;
  const float gamma = beta + s * (pi - theta) / 2.0f - pi;
  const DxfPoint2 c{p[0] - r * std::cos(gamma), p[1] - r * std::sin(gamma)};
  const float rho = r * std::cos(psi) / std::cos(phi);
  const auto count = static_cast<std::int32_t>(m) + 1;
  out.points.reserve(static_cast<std::size_t>(count));
  for (std::int32_t k = 0; k < count; ++k) {
    const float a = gamma + s * (phi + psi) + 2.0f * static_cast<float>(k) * s * phi;
    out.points.push_back({c[0] + rho * std::cos(a), c[1] + rho * std::sin(a)});
  }
  return out;
}

BulgeArc bulge_arc(DxfPoint2 s, DxfPoint2 e, float b, float pi) {
  BulgeArc arc;
  const float theta = 4.0f * std::atan(std::fabs(b));
  const float c = std::hypot(e[0] - s[0], e[1] - s[1]);
  const float half = std::sin(theta / 2.0f);
  if (c == 0.0f || half == 0.0f) return arc;
  const float r = c / (2.0f * half);
  const float beta = std::atan2(e[1] - s[1], e[0] - s[0]);
  const float gamma = b > 0.0f ? beta + (pi - theta) / 2.0f : beta - (pi - theta) / 2.0f;
  arc.centre = {s[0] + r * std::cos(gamma), s[1] + r * std::sin(gamma)};
  float a1 = std::atan2(s[1] - arc.centre[1], s[0] - arc.centre[0]);
  float a2 = std::atan2(e[1] - arc.centre[1], e[0] - arc.centre[0]);
  if (b < 0.0f) std::swap(a1, a2);
  if (a2 < a1) a2 = a2 + 2.0f * pi;
  arc.start = a1, arc.end = a2, arc.radius = r, arc.valid = true;
  return arc;
}

std::vector<DxfPoint2> solid_outline(DxfPoint2 c1, DxfPoint2 c2, DxfPoint2 c3, DxfPoint2 c4, bool trace) {
  if (!trace && c3 == c4) return {c1, c2, c3, c1};
  return {c1, c2, c4, c3, c1};
}

std::vector<std::array<std::int32_t, 2>> polyface_edges(const std::array<std::int32_t, 4>& corners) {
  std::vector<std::int32_t> used;
  for (const std::int32_t c : corners)
    if (c != 0) used.push_back(c);
  std::vector<std::array<std::int32_t, 2>> edges;
  for (std::size_t k = 0; k < used.size(); ++k) {
    const std::int32_t from = used[k], to = used[(k + 1) % used.size()];
    if (from > 0) edges.push_back({from, std::abs(to)});
  }
  return edges;
}

std::vector<std::array<std::int32_t, 2>> polygon_mesh_edges(std::int32_t m, std::int32_t n, bool closed_m,
                                                            bool closed_n, std::size_t points) {
  std::vector<std::array<std::int32_t, 2>> edges;
  if (m < 1 || n < 1 || static_cast<std::int64_t>(m) * n != static_cast<std::int64_t>(points)) return edges;
  const auto at = [n](std::int32_t i, std::int32_t j) { return i * n + j + 1; };
  for (std::int32_t i = 0; i < m; ++i)
    for (std::int32_t j = 0; j < n; ++j) {
      if (j + 1 < n) edges.push_back({at(i, j), at(i, j + 1)});
      if (i + 1 < m) edges.push_back({at(i, j), at(i + 1, j)});
      if (closed_n && j + 1 == n && n > 2) edges.push_back({at(i, j), at(i, 0)});
      if (closed_m && i + 1 == m && m > 2) edges.push_back({at(i, j), at(0, j)});
    }
  return edges;
}
