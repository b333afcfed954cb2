// The surface/surface intersection: a sphere and a cylinder sampled 100 x
// 100 and 448 x 448 each, and two wavy sheets of about 200,000 facets each,
// faceted, cut and joined into curves; and "Find All" over 20 plane surfaces
// of a store, pair by pair as the command runs them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/bench_store.h"
#include "engine/geom/entity_layouts.h"
#include "engine/surfaces/surface_intersection.h"
#include "engine/surfaces/surface_work.h"

namespace {

constexpr float kPi = 3.14159265f;

// The sphere of radius 2 about the origin, u from pole to pole and v round
// the z axis, at n x n points.
std::vector<IntersectionPoint> sphere_grid(std::int32_t n) {
  std::vector<IntersectionPoint> g;
  for (std::int32_t j = 0; j < n; ++j)
    for (std::int32_t i = 0; i < n; ++i) {
      const float u = kPi * static_cast<float>(i) / static_cast<float>(n - 1);
      const float v = 2 * kPi * static_cast<float>(j) / static_cast<float>(n - 1);
      g.push_back({2 * std::sin(u) * std::cos(v), 2 * std::sin(u) * std::sin(v), 2 * std::cos(u)});
    }
  return g;
}

// The cylinder of radius 1 about the x axis from x = -3 to 3.
std::vector<IntersectionPoint> cylinder_grid(std::int32_t n) {
  std::vector<IntersectionPoint> g;
  for (std::int32_t j = 0; j < n; ++j)
    for (std::int32_t i = 0; i < n; ++i) {
      const float x = -3 + 6 * static_cast<float>(i) / static_cast<float>(n - 1);
      const float v = 2 * kPi * static_cast<float>(j) / static_cast<float>(n - 1);
      g.push_back({x, std::cos(v), std::sin(v)});
    }
  return g;
}

// A sheet z = 2 + 0.4 sin(a x + phase) cos(b y - phase) over x and y from
// -3 + shift to 3 + shift at n x n points.
std::vector<IntersectionPoint> wavy_grid(std::int32_t n, float a, float b, float phase, float shift) {
  std::vector<IntersectionPoint> g;
  for (std::int32_t j = 0; j < n; ++j)
    for (std::int32_t i = 0; i < n; ++i) {
      const float x = shift - 3 + 6 * static_cast<float>(i) / static_cast<float>(n - 1);
      const float y = shift - 3 + 6 * static_cast<float>(j) / static_cast<float>(n - 1);
      g.push_back({x, y, 2 + 0.4f * std::sin(a * x + phase) * std::cos(b * y - phase)});
    }
  return g;
}

// Facets, cuts and joins the two grids into curves, every iteration.
void intersect_and_join(benchmark::State& state, const std::vector<IntersectionPoint>& a,
                        const std::vector<IntersectionPoint>& b, std::int32_t n) {
  std::size_t segments = 0, curves = 0;
  for (auto _ : state) {
    FacetPass pass = intersect_surface_grids(a, {n, n}, b, {n, n});
    segments = pass.segments.size();
    curves = 0;
    IntersectionJoin join(std::move(pass.segments), {n, n, n, n});
    while (!join.empty()) {
      benchmark::DoNotOptimize(join.next_curve());
      ++curves;
    }
  }
  state.counters["segments"] = static_cast<double>(segments);
  state.counters["curves"] = static_cast<double>(curves);
}

void BM_SphereAndCylinderAt100x100(benchmark::State& state) {
  intersect_and_join(state, sphere_grid(100), cylinder_grid(100), 100);
}

// 447 x 447 cells on each surface: 232,440 facets on the sphere (some of
// its cells are not flat to the cut), 199,809 on the cylinder.
void BM_SphereAndCylinderAt448x448(benchmark::State& state) {
  intersect_and_join(state, sphere_grid(448), cylinder_grid(448), 448);
}

// 316 x 316 cells on each sheet, most of them cut into two triangles:
// 196,380 and 195,901 facets. The sheets cross in many curves, and their
// grids are about a third of a cell apart so that a curve seldom crosses a
// cell edge of both at one point.
void BM_TwoWavySheetsAt317x317(benchmark::State& state) {
  intersect_and_join(state, wavy_grid(317, 2, 3, 0, 0), wavy_grid(317, 3, 2, 1, 0.007f), 317);
}

// A plane surface between two parallel lines.
std::int32_t plane(const float a0[3], const float a1[3], const float b0[3], const float b1[3]) {
  std::int32_t a = 0, b = 0, id = 0, status = 0;
  const float la[8] = {0, 1, a0[0], a0[1], a0[2], a1[0], a1[1], a1[2]};
  const float lb[8] = {0, 1, b0[0], b0[1], b0[2], b1[0], b1[1], b1[2]};
  eu11(TYPE_LINE, 1, 0, nullptr, 8, la, a, status);
  eu11(TYPE_LINE, 1, 0, nullptr, 8, lb, b, status);
  const std::int32_t ints[7] = {a, b, 2, 2, 2, 2, 0};
  const float reals[12] = {0, 0, 1, 1, 0, 1, 0, 1, 0, 0, 1, 0};
  eu11(TYPE_PLANE, 0, 7, ints, 12, reals, id, status);
  return id;
}

void BM_FindAllOverTwentySurfaces(benchmark::State& state) {
  bench::BenchStore store;
  store.open_empty();
  CMDSTA.units_scale = 1;
  // Ten walls x = k + 0.5 and ten walls y = k + 0.5 over 0..10: every wall
  // of one family crosses every wall of the other in a vertical line.
  std::vector<std::int32_t> ids;
  for (int k = 0; k < 10; ++k) {
    const float c = static_cast<float>(k) + 0.5f;
    const float a0[3] = {c, 0, -1}, a1[3] = {c, 10, -1}, b0[3] = {c, 0, 1}, b1[3] = {c, 10, 1};
    ids.push_back(plane(a0, a1, b0, b1));
    const float d0[3] = {0, c, -1}, d1[3] = {10, c, -1}, e0[3] = {0, c, 1}, e1[3] = {10, c, 1};
    ids.push_back(plane(d0, d1, e0, e1));
  }
  std::int64_t curves = 0;
  for (auto _ : state) {
    curves = 0;
    for (std::size_t i = 0; i + 1 < ids.size(); ++i)
      for (std::size_t j = i + 1; j < ids.size(); ++j) {
        pair_surface(0) = ids[i];
        pair_surface(1) = ids[j];
        for (bool more = false; intersect_two_surfaces(more) == PairResult::STORED; more = true) ++curves;
      }
  }
  state.counters["curves"] = static_cast<double>(curves);
}

BENCHMARK(BM_SphereAndCylinderAt100x100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SphereAndCylinderAt448x448)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoWavySheetsAt317x317)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindAllOverTwentySurfaces)->Unit(benchmark::kMillisecond);

}  // namespace
