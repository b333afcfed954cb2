// A freehand contour of many recorded points kept as strings: the trace
// split into strings of at most 508 points and each thinned. Half the trace
// runs straight (every middle point goes), half along a circle (every point
// stays), so both ways through the thinning are measured; the time grows
// with the number of points.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/construct/contours.h"

namespace {

std::vector<float> trace(std::int64_t n) {
  std::vector<float> xy;
  xy.reserve(static_cast<std::size_t>(2 * n));
  for (std::int64_t k = 0; k < n; ++k) {
    if (k < n / 2) {
      xy.push_back(static_cast<float>(k) * 0.01f);
      xy.push_back(0.0f);
    } else {
      const double a = 0.006 * static_cast<double>(k - n / 2);
      xy.push_back(static_cast<float>(1000 * std::sin(a)));
      xy.push_back(static_cast<float>(1000 - 1000 * std::cos(a)));
    }
  }
  return xy;
}

void BM_ContourOfPoints(benchmark::State& state) {
  const std::vector<float> xy = trace(state.range(0));
  std::size_t kept = 0;
  for (auto _ : state) {
    const std::vector<std::vector<float>> strings = contour_strings(xy, false);
    kept = 0;
    for (const auto& s : strings) kept += s.size() / 2;
    benchmark::DoNotOptimize(kept);
  }
  state.counters["points_kept"] = static_cast<double>(kept);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ContourOfPoints)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
