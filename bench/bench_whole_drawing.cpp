// The whole-drawing pass over drawings of line entities: every line walked,
// its header unpacked, projected, clipped and handed to the screen layer
// (without a display, so the figure is the engine's share of a repaint);
// and the full display pass of link 82 over the same lines, as the menu's
// reset runs it after a drawing is opened (each line's stroke routine, its
// pick position stored).
#include <benchmark/benchmark.h>

#include "bench/bench_store.h"
#include "bench/bench_view.h"
#include "engine/display/whole_drawing.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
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

// The unit diagonals of a 900 x 900 lattice, all inside the graphics area,
// as a drawing opened with its view shown.
void BM_FullDisplayPassLinesInside(benchmark::State& state) {
  bench::BenchStore store;
  const std::int64_t n = state.range(0);
  store.open_empty();
  bench::create_lattice_lines(n);
  bench::set_up_view();
  DSPSTA.boxes_valid = 1;
  // As the fit's measuring walk leaves it: a box that every closed line
  // widens the windows by.
  for (int k = 0; k < 3; ++k) CMDSTA.extents_min[k] = -1.0f, CMDSTA.extents_max[k] = 1000.0f;
  // The pass ends at the end of the redraw: here, back to the benchmark.
  const LinkEntry redraw_end = link_entry(LINK_REDRAW_END);
  set_link_entry(LINK_REDRAW_END, [] {});
  for (auto _ : state) clink(LINK_PASS_R);
  set_link_entry(LINK_REDRAW_END, redraw_end);
  state.counters["lines_per_second"] =
      benchmark::Counter(static_cast<double>(n * state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_FullDisplayPassLinesInside)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeDrawingPass)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
