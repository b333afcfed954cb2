// Points through the stroke output pipeline to the screen, against the bare
// projection of the same points to pixels (what drawing them could cost at
// the least): each point of a long polyline zig-zags across the view box,
// so every segment is clipped on one side.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/display/stroke_output.h"
#include "engine/exec/block_icntl.h"
#include "engine/store/saved_state.h"

namespace {

std::vector<float> zig_zag(std::int64_t n) {
  std::vector<float> p;
  p.reserve(static_cast<std::size_t>(3 * n));
  for (std::int64_t k = 0; k < n; ++k) {
    p.push_back(static_cast<float>(k % 200) - 50.0f);
    p.push_back(static_cast<float>((k * 7) % 150));
    p.push_back(0.0f);
  }
  return p;
}

void set_up_screen() {
  ICNTL.no_display = 1;
  CMDSTA.output_target = 1;
  CMDSTA.pass_view = 1;
  VIEWST.active_slot = 1;
  DSPSTA.redraw_all = 1;
  const float projection[8] = {1, 0, 0, 0, 0, 1, 0, 0};
  std::copy(projection, projection + 8, VIEWST.world_to_pixel);
  VIEWST.screen_min[0] = VIEWST.screen_min[1] = 0;
  VIEWST.screen_max[0] = VIEWST.screen_max[1] = 100;
}

void BM_BareProjection(benchmark::State& state) {
  const std::vector<float> p = zig_zag(state.range(0));
  const float* m = VIEWST.world_to_pixel;
  set_up_screen();
  for (auto _ : state) {
    std::int64_t sum = 0;
    for (std::size_t k = 0; k < p.size(); k += 3) {
      const float x = m[0] * p[k] + m[1] * p[k + 1] + m[2] * p[k + 2] + m[3] + 0.5f;
      const float y = m[4] * p[k] + m[5] * p[k + 1] + m[6] * p[k + 2] + m[7] + 0.5f;
      sum += static_cast<std::int64_t>(x) + static_cast<std::int64_t>(y);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareProjection)->Arg(10000);

void BM_PipelineToScreen(benchmark::State& state) {
  const std::vector<float> p = zig_zag(state.range(0));
  set_up_screen();
  for (auto _ : state) {
    begin_entity_output(1, 0);
    for (std::size_t k = 0; k < p.size(); k += 3) draw_to_point_clipped(&p[k]);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PipelineToScreen)->Arg(10000);

}  // namespace
