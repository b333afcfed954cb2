// Interactive redraw in the window: the whole-drawing pass of a drawing of
// line entities drawn through the real screen layer into the window's
// canvas (Qt's offscreen platform when there is no display), and the window
// shown again. Each repetition erases the window first, as a repaint does.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QWidget>
#include <cstdint>

#include "bench/bench_store.h"
#include "bench/bench_view.h"
#include "bench/bench_window.h"
#include "engine/display/whole_drawing.h"
#include "engine/store/entity_create.h"
#include "engine/store/saved_state.h"
#include "engine/window/drawing_modes.h"
#include "engine/window/main_window.h"
#include "shell/device/graphics_device.h"
#include "shell/engine_application.h"

namespace {

using bench::HEIGHT;
using bench::WIDTH;

char program_name[] = "bench_repaint";

void open_window() { bench::open_window(program_name); }

// The repaint of n lines made by `make` (from an empty store).
void repaint_lines(benchmark::State& state, void (*make)(std::int64_t)) {
  bench::BenchStore store;
  const std::int64_t n = state.range(0);
  store.open_empty();
  make(n);
  open_window();
  bench::set_up_view();
  ICNTL.no_display = 0;
  // As the program starts on this host: its display is no S3 board, so
  // plain lines may take the fast screen strokes.
  ICNTL.windows_host = 1;
  ICNTL.video_kind = 1;
  VIEWST.window_height = HEIGHT;
  CMDSTA.no_erase = 0;
  SYSMOD.view_borders = 0;
  SYSMOD.status_line = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(draw_whole_drawing(0));
    graphics_device()->window->repaint();
    QCoreApplication::processEvents();
  }
  if (SYSMOD.pass_done != 1) state.SkipWithError("the pass did not end");
  shut_down_window_layer();
  state.counters["lines_per_second"] =
      benchmark::Counter(static_cast<double>(n * state.iterations()), benchmark::Counter::kIsRate);
}

// The store's lines fan out from the origin: nearly every one crosses the
// window's edge and is clipped by the output pipeline.
void BM_RepaintInWindow(benchmark::State& state) { repaint_lines(state, bench::create_lines); }
// Every line wholly inside the view's window (-10, -10)-(1000, 1000): the
// fast screen strokes alone.
void BM_RepaintLinesInside(benchmark::State& state) { repaint_lines(state, bench::create_lattice_lines); }

}  // namespace

BENCHMARK(BM_RepaintInWindow)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintLinesInside)->Arg(1000000)->Unit(benchmark::kMillisecond);
