// The surface cut generator: one cut across a curved 100 by 100 surface
// walked within the cut tolerance, at the
// tolerance 0.001 and at its half, to show the points made a second and how
// the point count grows as the tolerance halves.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_store.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_create.h"
#include "engine/store/saved_state.h"
#include "nc/block_ncstate.h"
#include "nc/surface_cuts.h"

namespace {

std::int32_t store_entity(std::int32_t type, std::int32_t subtype, const std::vector<std::int32_t>& ints,
                          const std::vector<float>& reals) {
  std::int32_t id = 0, status = 0;
  eu11(type, subtype, static_cast<std::int32_t>(ints.size()), ints.data(), static_cast<std::int32_t>(reals.size()),
       reals.data(), id, status);
  return id;
}

std::int32_t line(float x0, float y0, float z0, float x1, float y1, float z1) {
  return store_entity(TYPE_LINE, 0, {}, {0, 1, x0, y0, z0, x1, y1, z1});
}

// A curved 100 by 100 surface: a quarter of the cylinder of radius 200 / pi
// (a quarter turn 100 long) about the z axis, 100 high. The bilinear
// free-form patches of straight boundaries are flat along each parameter,
// so they would measure only the longest step.
std::int32_t curved_patch() {
  const float r = 200.0f / 3.14159265f;
  const std::int32_t generator = line(r, 0, 0, r, 0, 100);
  return store_entity(25, 0, {generator}, {0, 0, 1, 3.14159265f / 2, 0, 0, 1, 0, 0, 0});
}

void BM_CutAroundACurvedSurface(benchmark::State& state) {
  bench::BenchStore store;
  store.open_empty();
  CMDSTA.units_scale = 1;
  NCSTATE.surface_id = curved_patch();
  NCSTATE.along_index = 2;  // round the axis
  NCSTATE.across_index = 1;
  NCSTATE.cut_start = 0;
  NCSTATE.cut_end = 3.14159265f / 2;
  NCSTATE.cut_sign = 1;
  NCSTATE.step_value = 0.5f;
  NCSTATE.side_sign = 1;
  NCSTATE.pass_mode = 2;
  NCSTATE.cut_counter = 1;
  NCSTATE.tool_axis_code = 1;
  NCSTATE.min_sweep = 1e-5f;
  NCSTATE.max_sweep = 0.25f;
  NCSTATE.offset_tol = 0.001f / static_cast<float>(state.range(0));
  std::vector<float> page(CUT_PAGE_WORDS);
  std::int64_t points = 0;
  for (auto _ : state) {
    NCSTATE.page_state = 0;
    points = 0;
    do {
      points += (generate_cut_points(page.data(), 1) - 1) / 6;
    } while (NCSTATE.page_state == 1);
    benchmark::DoNotOptimize(page.data());
  }
  state.counters["points"] = static_cast<double>(points);
  state.counters["points/s"] = benchmark::Counter(static_cast<double>(points) * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
// Tolerance 0.001, then 0.0005.
BENCHMARK(BM_CutAroundACurvedSurface)->Arg(1)->Arg(2);

}  // namespace
