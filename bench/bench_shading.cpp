// The shaded-image renderer: flat and smooth shading of a sphere sampled
// 100 x 100 (19,602 triangles) into an 800 x 600 image without a window.
#include <benchmark/benchmark.h>

#include <cmath>

#include "shell/shade/shade_state.h"

namespace {

// A unit sphere of 100 x 100 points, its normals the points themselves.
ShadeObject sphere() {
  ShadeObject o;
  o.colour = {200, 40, 40};
  o.per_row = 100;
  o.rows = 100;
  for (int j = 0; j < o.rows; ++j) {
    const double v = 3.14159265358979 * j / (o.rows - 1);
    for (int i = 0; i < o.per_row; ++i) {
      const double u = 2 * 3.14159265358979 * i / (o.per_row - 1);
      const float p[3] = {static_cast<float>(std::sin(v) * std::cos(u)), static_cast<float>(std::sin(v) * std::sin(u)),
                          static_cast<float>(std::cos(v))};
      o.points.insert(o.points.end(), p, p + 3);
      o.normals.insert(o.normals.end(), p, p + 3);
    }
  }
  return o;
}

void shade(benchmark::State& state, std::int32_t mode) {
  free_shade_buffers();
  set_shade_viewport_override({0, 0, 800, 600});
  ShadeState& s = shade_state();
  s.objects = {sphere()};
  build_shade_ramps();
  if (setup_shade_view() != 1) state.SkipWithError("no image");
  set_watch_repaint(1);  // the image shown when complete
  for (auto _ : state) benchmark::DoNotOptimize(render_mode(mode));
  state.counters["triangles"] = 2 * 99 * 99;
  free_shade_buffers();
}

void BM_FlatShading(benchmark::State& state) { shade(state, 3); }
void BM_SmoothShading(benchmark::State& state) { shade(state, 4); }

}  // namespace

BENCHMARK(BM_FlatShading)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmoothShading)->Unit(benchmark::kMillisecond);
