// The visibility pass of hidden-line removal: 1,000 edges against 1,000
// faces, 10,000 lines under a surface sampled 100 x 100 (19,602 faces), and
// drawings of 10,000 to 316,228 entities, half tilted plates and half lines.
#include <benchmark/benchmark.h>

#include "engine/views/hidden_line_pass.h"
#include "tests/support/hidden_line_drawings.h"

namespace {

void run_pass(benchmark::State& state, const testsupport::HiddenLineDrawing& drawing) {
  HiddenFaceStore faces;
  if (!faces.open()) state.SkipWithError("no scratch file");
  for (const HiddenFace& f : drawing.faces) faces.append(f);
  std::int32_t visible = 0;
  for (auto _ : state) {
    state.PauseTiming();
    HiddenEdgeStore edges;
    if (!edges.open()) state.SkipWithError("no scratch file");
    for (const HiddenEdge& e : drawing.edges) edges.append(e);
    state.ResumeTiming();
    benchmark::DoNotOptimize(run_visibility_pass(edges, faces, {}));
    state.PauseTiming();
    visible = 0;
    for (std::int32_t n = 1; n <= edges.count(); ++n) visible += edges.quick_colour(n) <= HIGHEST_EDGE_COLOUR;
    state.ResumeTiming();
  }
  state.counters["faces"] = faces.count();
  state.counters["edges"] = static_cast<double>(drawing.edges.size());
  state.counters["visible"] = visible;
}

// 1,000 edges, 1,000 faces (25 x 20 cells).
void BM_ThousandEdgesThousandFaces(benchmark::State& state) {
  run_pass(state, testsupport::lines_across_a_grid(25, 20, 1000));
}
// A surface sampled 100 x 100: 99 x 99 cells; 10,000 lines.
void BM_SampledSurfaceTenThousandLines(benchmark::State& state) {
  run_pass(state, testsupport::lines_across_a_grid(99, 99, 10000));
}
// n entities: n / 2 plates (2 faces, 4 edges each) and n / 2 lines.
void BM_PlatesAndLines(benchmark::State& state) {
  run_pass(state, testsupport::plates_and_lines(static_cast<int>(state.range(0))));
}

BENCHMARK(BM_ThousandEdgesThousandFaces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SampledSurfaceTenThousandLines)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlatesAndLines)->Arg(10000)->Arg(31623)->Arg(100000)->Arg(316228)->Unit(benchmark::kMillisecond);

}  // namespace
