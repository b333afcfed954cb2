// The whole-drawing pass over drawings of line entities: every line walked,
// its header unpacked, projected, clipped and handed to the screen layer
// (without a display, so the figure is the engine's share of a repaint).
#include <benchmark/benchmark.h>

#include "bench/bench_store.h"
#include "bench/bench_view.h"
#include "engine/display/whole_drawing.h"
#include "engine/store/saved_state.h"

namespace {

void BM_WholeDrawingPass(benchmark::State& state) {
  bench::BenchStore store;
  const std::int64_t n = state.range(0);
  store.open_with_lines(n);
  bench::set_up_view();
  for (auto _ : state) benchmark::DoNotOptimize(draw_whole_drawing(0));
  if (SYSMOD.pass_done != 1) state.SkipWithError("the pass did not end");
  state.counters["lines_per_second"] =
      benchmark::Counter(static_cast<double>(n * state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_WholeDrawingPass)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
