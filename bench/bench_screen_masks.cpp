// Shapes that the screen layer paints through coverage masks, drawn on a
// 1024 x 768 window: the bands of menu frames, small filled polygons (filled
// text, crosshatch), short wide-pen polylines and wide circles, a hundred of
// each per repetition spread over the window, as a menu or a thick drawing
// puts them there. The argument is the number of shapes.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdint>

#include "bench/bench_window.h"
#include "engine/exec/block_icntl.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/drawing_modes.h"
#include "engine/window/main_window.h"
#include "shell/engine_application.h"

namespace {

using bench::HEIGHT;
using bench::WIDTH;

char program_name[] = "bench_screen_masks";

void open_window() { bench::open_window(program_name); }

// The corner of shape k: a 10 x 10 lattice over the window.
std::int32_t corner_x(std::int64_t k) { return static_cast<std::int32_t>(40 + (k % 10) * 95); }
std::int32_t corner_y(std::int64_t k) { return static_cast<std::int32_t>(40 + (k / 10 % 10) * 70); }

// Shape k drawn at corner k, after the pen is `line_width` (the window's
// opening sets the pens afresh).
template <typename Draw>
void draw_shapes(benchmark::State& state, std::int32_t line_width, Draw draw) {
  open_window();
  set_line_width(line_width);
  select_geometry_mode();
  const std::int64_t shapes = state.range(0);
  for (auto _ : state)
    for (std::int64_t k = 0; k < shapes; ++k) draw(corner_x(k), corner_y(k));
  state.counters["shapes_per_second"] =
      benchmark::Counter(static_cast<double>(shapes * state.iterations()), benchmark::Counter::kIsRate);
  set_line_width(0);
  shut_down_window_layer();
}

// One band of a raised frame: a 60 x 4 trapezium with the second brush.
void BM_FrameBands(benchmark::State& state) {
  draw_shapes(state, 0, [](std::int32_t x, std::int32_t y) {
    const std::int32_t band[] = {x, y, x + 4, y + 4, x + 56, y + 4, x + 60, y};
    fill_polygon_b(4, band);
  });
}

// A filled triangle 20 pixels across, as a stroke font's filled glyph.
void BM_SmallFills(benchmark::State& state) {
  draw_shapes(state, 0, [](std::int32_t x, std::int32_t y) {
    const std::int32_t triangle[] = {x, y, x + 20, y, x + 10, y + 18};
    const std::int32_t three = 3;
    fill_polygons(1, &three, triangle);
  });
}

// A three-segment polyline 40 pixels across with a pen 4 pixels wide.
void BM_WidePolylines(benchmark::State& state) {
  draw_shapes(state, 3, [](std::int32_t x, std::int32_t y) {
    const std::int32_t xs[] = {x, x + 15, x + 25, x + 40}, ys[] = {y, y + 20, y + 5, y + 30};
    draw_polyline_n(xs, ys, 4);
  });
}

// A circle of radius 15 with a pen 3 pixels wide.
void BM_WideCircles(benchmark::State& state) {
  draw_shapes(state, 2, [](std::int32_t x, std::int32_t y) { draw_circle_outline(x + 20, y + 20, 15, 0, 1); });
}

}  // namespace

BENCHMARK(BM_FrameBands)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SmallFills)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WidePolylines)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WideCircles)->Arg(100)->Unit(benchmark::kMicrosecond);
