// The 3-D spline fit: end tangents from circles through three points,
// chord-weighted interior tangents, thinning and the entity record.
//
// Sections: vectors; the exported routines; thinning; the record.
#include "engine/surfaces/spline_3d_fit.h"

#include <algorithm>
#include <cmath>

#include "engine/geom/plane_primitives.h"
#include "engine/geom/turn_tests.h"
#include "engine/geom/view_mapping.h"
#include "engine/views/view_frames.h"

namespace {

// ---- Vectors

Point3 at(const float* points, std::int32_t k) { return {points[3 * k], points[3 * k + 1], points[3 * k + 2]}; }
Point3 minus(const Point3& a, const Point3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
float length(const Point3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }
Point3 cross(const Point3& a, const Point3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
// `v` of unit length, or `fallback` of unit length when v has none; no
// direction at all stays the zero vector.
Point3 unit_or(const Point3& v, const Point3& fallback) {
  const float l = length(v);
  if (l > 0.0f) return {v[0] / l, v[1] / l, v[2] / l};
  const float f = length(fallback);
  if (f > 0.0f) return {fallback[0] / f, fallback[1] / f, fallback[2] / f};
  return {0, 0, 0};
}

// The unit tangent at one end, from the circle through a, b and c: at a for
// the first end, at c for the last; the chord direction when the three lie
// on one line.
Point3 end_tangent(const Point3& a, const Point3& b, const Point3& c, bool first) {
  const Point3 chord = first ? minus(b, a) : minus(c, b);
  const Point3 n = cross(minus(b, a), minus(c, a));
  if (n[0] == 0.0f && n[1] == 0.0f && n[2] == 0.0f) return unit_or(chord, chord);
  float plane[4], m[12];
  std::int32_t flag = 0;
  gm43(n.data(), a.data(), plane);
  plane_to_matrix(plane, flag, m);
  float qa[3], qb[3], qc[3];
  gm15(a.data(), m, qa);
  gm15(b.data(), m, qb);
  gm15(c.data(), m, qc);
  const float tri[6] = {qa[0], qa[1], qb[0], qb[1], qc[0], qc[1]};
  float circle[3];
  std::int32_t collinear = 0;
  gm37(tri, circle, collinear);
  if (collinear != 0) return unit_or(chord, chord);
  const float* q = first ? qa : qc;
  // A quarter turn counter-clockwise from the radius, turned back into model
  // space by the frame's transpose.
  const float t[3] = {circle[1] - q[1], q[0] - circle[0], 0.0f};
  Point3 model{};
  for (int j = 0; j < 3; ++j) model[j] = m[j] * t[0] + m[3 + j] * t[1] + m[6 + j] * t[2];
  return unit_or(model, chord);
}

bool within_point_count(std::int32_t n) { return n >= 3 && n <= SPLINE_3D_MOST_POINTS; }

}  // namespace

// ---- The exported routines

void gc309a(const std::int32_t& n, const float* points, float* lower, float* diagonal, float* upper, float* rhs,
            float* chords, float* tangents) {
  if (!within_point_count(n)) return;
  for (std::int32_t k = 0; k + 1 < n; ++k) chords[k] = length(minus(at(points, k + 1), at(points, k)));
  lower[0] = 0.0f;
  diagonal[0] = 1.0f;
  upper[0] = 0.0f;
  lower[n - 1] = 0.0f;
  diagonal[n - 1] = 1.0f;
  upper[n - 1] = 0.0f;
  const Point3 first = end_tangent(at(points, 0), at(points, 1), at(points, 2), true);
  const Point3 last = end_tangent(at(points, n - 3), at(points, n - 2), at(points, n - 1), false);
  for (int i = 0; i < 3; ++i) {
    rhs[i] = first[i];
    rhs[3 * (n - 1) + i] = last[i];
    tangents[i] = first[i];
    tangents[3 * (n - 1) + i] = last[i];
  }
}

void gc309b(const std::int32_t& n, const float* points, float* lower, float* diagonal, float* upper, float* rhs,
            float* chords, float* tangents) {
  if (!within_point_count(n)) return;
  for (std::int32_t k = 1; k + 1 < n; ++k) {
    const float c0 = chords[k - 1], c1 = chords[k];
    lower[k] = 0.0f;
    diagonal[k] = 2.0f * (c0 + c1);
    upper[k] = 0.0f;
    // Guarded: a chord of no length from another caller never divides.
    const float weight = gm26f(c0 * c1);
    for (int i = 0; i < 3; ++i) {
      const float before = points[3 * k + i] - points[3 * (k - 1) + i];
      const float after = points[3 * (k + 1) + i] - points[3 * k + i];
      rhs[3 * k + i] = 3.0f * (c1 * c1 * before + c0 * c0 * after) / weight;
    }
  }
  for (int i = 0; i < 3; ++i) {
    std::vector<float> b(diagonal, diagonal + n), r(static_cast<std::size_t>(n));
    for (std::int32_t k = 0; k < n; ++k) r[static_cast<std::size_t>(k)] = rhs[3 * k + i];
    for (std::int32_t k = 1; k < n; ++k) {
      if (lower[k] == 0.0f) continue;
      const float f = lower[k] / gm26f(b[static_cast<std::size_t>(k - 1)]);
      b[static_cast<std::size_t>(k)] -= f * upper[k - 1];
      r[static_cast<std::size_t>(k)] -= f * r[static_cast<std::size_t>(k - 1)];
    }
    float next = r[static_cast<std::size_t>(n - 1)] / gm26f(b[static_cast<std::size_t>(n - 1)]);
    tangents[3 * (n - 1) + i] = next;
    for (std::int32_t k = n - 2; k >= 0; --k) {
      next = (r[static_cast<std::size_t>(k)] - upper[k] * next) / gm26f(b[static_cast<std::size_t>(k)]);
      tangents[3 * k + i] = next;
    }
  }
}

// ---- Thinning

std::vector<SplinePoint> thin_spline_points(std::span<const SplinePoint> given) {
  const auto n = static_cast<std::int32_t>(given.size());
  std::vector<SplinePoint> kept;
  constexpr float NEAR_SQUARED = 1e-6f;
  for (std::int32_t j = 1; j <= n; ++j) {
    const SplinePoint& q = given[static_cast<std::size_t>(j - 1)];
    if (!kept.empty()) {
      const Point3& l = kept.back().p;
      const float dx = q.p[0] - l[0], dy = q.p[1] - l[1], dz = q.p[2] - l[2];
      // A chord of no length would divide by zero in the fit.
      if (dx == 0.0f && dy == 0.0f && dz == 0.0f) continue;
      if (j > 3 && j < n - 2 && (dx * dx + dy * dy < NEAR_SQUARED || dx * dx + dz * dz < NEAR_SQUARED)) continue;
    }
    kept.push_back(q);
  }
  const auto m = static_cast<std::int32_t>(kept.size());
  if (m <= SPLINE_3D_MOST_STORED) return kept;
  // More points than the entity holds: refitted through points spread evenly
  // over them, never cut off at the end.
  std::vector<SplinePoint> spread;
  for (std::int32_t k = 0; k < SPLINE_3D_MOST_STORED; ++k) {
    const std::int64_t index =
        (static_cast<std::int64_t>(k) * (m - 1) + (SPLINE_3D_MOST_STORED - 1) / 2) / (SPLINE_3D_MOST_STORED - 1);
    spread.push_back(kept[static_cast<std::size_t>(index)]);
  }
  return spread;
}

// ---- The record

std::int32_t spline_span_segments(float chord, const Point3& t0, const Point3& t1, float units_scale) {
  const float c = gm26f(chord);
  const float curvature = length(minus(t0, t1)) / (c * c);
  const float h = std::sqrt(std::fabs(0.008f * units_scale / gm26f(curvature)));
  // Held to a count the store can hold as an integer.
  const float segments = std::min(c / gm26f(h) + 2.0f, 1.0e6f);
  return static_cast<std::int32_t>(std::trunc(segments));
}

Spline3dRecord fit_3d_spline(std::span<const SplinePoint> points, float units_scale) {
  Spline3dRecord out;
  const auto n = static_cast<std::int32_t>(points.size());
  if (n < 3 || n > SPLINE_3D_MOST_STORED) return out;
  std::vector<float> p(3 * static_cast<std::size_t>(n)), rhs(p.size(), 0.0f), tangents(p.size(), 0.0f),
      chords(static_cast<std::size_t>(n - 1), 0.0f);
  std::vector<float> lower(SPLINE_3D_MOST_POINTS, 0.0f), diagonal(SPLINE_3D_MOST_POINTS, 0.0f),
      upper(SPLINE_3D_MOST_POINTS, 0.0f);
  for (std::int32_t k = 0; k < n; ++k)
    std::copy_n(points[static_cast<std::size_t>(k)].p.data(), 3, &p[3 * static_cast<std::size_t>(k)]);
  gc309a(n, p.data(), lower.data(), diagonal.data(), upper.data(), rhs.data(), chords.data(), tangents.data());
  gc309b(n, p.data(), lower.data(), diagonal.data(), upper.data(), rhs.data(), chords.data(), tangents.data());

  out.ints.assign(2 * static_cast<std::size_t>(n), 0);
  out.reals.assign(7 * static_cast<std::size_t>(n) + 2, 0.0f);
  out.ints[0] = n;
  float total = 0.0f;
  for (float c : chords) total += c;
  out.reals[1] = total;
  float s = 0.0f;
  for (std::int32_t k = 0; k < n; ++k) {
    const Point3 here = at(p.data(), k), t = at(tangents.data(), k);
    out.ints[static_cast<std::size_t>(n + k)] = points[static_cast<std::size_t>(k)].source;
    float* r = &out.reals[2 + 7 * static_cast<std::size_t>(k)];
    r[0] = s;
    std::copy_n(here.data(), 3, r + 1);
    // A tangent solved to nothing (a point on the one two places before)
    // takes the direction of the chords about it, or else of the chord after
    // it (before it at the last point).
    const Point3 around = minus(at(p.data(), std::min(k + 1, n - 1)), at(p.data(), std::max(k - 1, 0)));
    const Point3 chord = k + 1 < n ? minus(at(p.data(), k + 1), here) : minus(here, at(p.data(), k - 1));
    const Point3 u = unit_or(t, unit_or(around, chord));
    std::copy_n(u.data(), 3, r + 4);
    if (k + 1 < n) {
      s += chords[static_cast<std::size_t>(k)];
      out.ints[static_cast<std::size_t>(k + 1)] =
          spline_span_segments(chords[static_cast<std::size_t>(k)], t, at(tangents.data(), k + 1), units_scale);
    }
  }
  return out;
}
