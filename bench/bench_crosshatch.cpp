// Crosshatching a large boundary: a 1,000-vertex outline with 20 square
// islands swept at a fine spacing, and the whole-drawing pass that draws the
// stored crosshatch (without a display, so the figure is the engine's share).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/bench_store.h"
#include "bench/bench_view.h"
#include "engine/display/block_dspsta.h"
#include "engine/display/stroke_output.h"
#include "engine/display/whole_drawing.h"
#include "engine/drafting/crosshatch_builder.h"
#include "engine/views/view_layout.h"

namespace {

// A wavy outline of 1,000 vertices about (500, 500), radius about 400, and
// 20 squares of side 20 on a ring inside it.
std::vector<HatchPolygon> boundaries() {
  std::vector<HatchPolygon> b(1);
  for (int k = 0; k <= 1000; ++k) {
    const double a = 6.283185307179586 * (k % 1000) / 1000.0;
    const double r = 400 + 10 * std::sin(25 * a);
    b[0].push_back(static_cast<float>(500 + r * std::cos(a)));
    b[0].push_back(static_cast<float>(500 + r * std::sin(a)));
  }
  for (int k = 0; k < 20; ++k) {
    const double a = 6.283185307179586 * k / 20.0;
    const float x = static_cast<float>(500 + 250 * std::cos(a)), y = static_cast<float>(500 + 250 * std::sin(a));
    b.push_back({x, y, x + 20, y, x + 20, y + 20, x, y + 20, x, y});
  }
  return b;
}

HatchSweepInput fine_spacing() {
  HatchSweepInput in;
  in.angle = 45;
  in.spacing = 2;  // about 560 hatch lines
  in.box[0] = in.box[1] = 90;
  in.box[2] = in.box[3] = 910;
  return in;
}

void BM_SweepHatchLines(benchmark::State& state) {
  const auto b = boundaries();
  const HatchSweepInput in = fine_spacing();
  std::size_t points = 0;
  for (auto _ : state) {
    const HatchSweepResult r = sweep_hatch_lines(b, in, nullptr);
    points = 0;
    for (const auto& rec : r.records) points += rec.size() / 2;
    benchmark::DoNotOptimize(points);
  }
  state.counters["hatch_points"] = static_cast<double>(points);
}

// Whether the hatch ended its drawing with strokes on the screen.
class ShownHatch : public StrokeObserver {
 public:
  void on_flush(const float (&)[3], std::int32_t entity_id) override {
    if (entity_id == id && DSPSTA.entity_visible == 1) shown = true;
  }
  std::int32_t id = 0;
  bool shown = false;
};

void BM_DrawCrosshatch(benchmark::State& state) {
  bench::BenchStore store;
  store.open_empty();
  bench::set_up_view();
  // The hatch (90 to 910 units each way) wholly on the 1024 x 768 screen, as
  // a drawing showing it is repainted: at the view's 10 pixels a unit it lies
  // above the screen, so after the first walk stored its box every walk
  // passed over it by that box and drew nothing.
  VIEWST.scale = 0.75f;
  layout_view_viewports();
  const HatchSweepResult r = sweep_hatch_lines(boundaries(), fine_spacing(), nullptr);
  const std::int32_t id = store_crosshatch(r.records, 0, 0, 45, 2);
  if (id == 0) state.SkipWithError("no crosshatch stored");
  for (auto _ : state) benchmark::DoNotOptimize(draw_whole_drawing(0));
  // The drawing stores the box of the strokes it drew in place of the mark.
  eu04(id);
  if (page_real(REAL_KIND, ENTHDR.real_offset + 3) == 1e6f) state.SkipWithError("the crosshatch was not drawn");
  // One walk more, watched: the timed walks drew as this one does.
  ShownHatch watch;
  watch.id = id;
  StrokeObserver* before = set_stroke_observer(&watch);
  draw_whole_drawing(0);
  set_stroke_observer(before);
  if (!watch.shown) state.SkipWithError("a walk after the first did not draw the crosshatch");
  state.counters["records"] = static_cast<double>(r.records.size());
}

}  // namespace

BENCHMARK(BM_SweepHatchLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawCrosshatch)->Unit(benchmark::kMillisecond);
