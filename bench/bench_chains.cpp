// Chaining curves end to end in a large drawing: the chain from a picked
// line around a closed loop of N lines, and the ordering of a shuffled list
// of the same lines, against one walk of the store that reads every header.
// Each link of a chain is found through an index of the curve ends built in
// one walk, so the time grows with N, not N squared.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "bench/bench_store.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_sets.h"
#include "engine/store/saved_state.h"

namespace {

using bench::BenchStore;
using bench::report;

// A closed polygon of n lines on a circle of radius n (sides of about 2*pi),
// the lines stored in a scattered order so that no walk meets them in chain
// order; the cursor near the end of the first line of the loop. Returns the
// ids in loop order.
std::vector<std::int32_t> open_loop(BenchStore& store, std::int64_t n) {
  store.open_empty();
  std::vector<std::array<float, 2>> vertex(static_cast<std::size_t>(n));
  for (std::int64_t k = 0; k < n; ++k) {
    const double a = 6.283185307179586 * static_cast<double>(k) / static_cast<double>(n);
    vertex[static_cast<std::size_t>(k)] = {static_cast<float>(n * std::cos(a)), static_cast<float>(n * std::sin(a))};
  }
  std::vector<std::int64_t> order(static_cast<std::size_t>(n));
  for (std::int64_t k = 0; k < n; ++k) order[static_cast<std::size_t>(k)] = k;
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  std::vector<std::int32_t> ids(static_cast<std::size_t>(n));
  for (const std::int64_t k : order) {
    const auto& p = vertex[static_cast<std::size_t>(k)];
    const auto& q = vertex[static_cast<std::size_t>((k + 1) % n)];
    const float line[8] = {0, 1, p[0], p[1], 0, q[0], q[1], 0};
    std::int32_t id = 0, status = 0;
    eu11(2, 0, 0, nullptr, 8, line, id, status);
    ids[static_cast<std::size_t>(k)] = id;
  }
  const float pixel_to_view[4] = {1, 0, 1, 0};
  std::copy(pixel_to_view, pixel_to_view + 4, VIEWST.pixel_to_view);
  CMDSTA.cursor_pixel[0] = static_cast<std::int32_t>(vertex[1][0]);
  CMDSTA.cursor_pixel[1] = static_cast<std::int32_t>(vertex[1][1]);
  CMDSTA.chord_tolerance = 0.001f;
  VIEWST.zoom_ratio = 1.0f;
  VIEWST.work_view = VIEWST.current_view;
  ATTMOD.highlight_mode = 0;
  eg02(0);
  CMDSTA.type_mask[0] = 1 << 2;
  return ids;
}

void BM_WalkReadingHeaders(benchmark::State& state) {
  BenchStore store;
  const std::int64_t n = state.range(0);
  open_loop(store, n);
  for (auto _ : state) {
    if (bench::walk_reading_headers() != n) state.SkipWithError("the walk missed entities");
  }
  report(state, n * state.iterations());
}

// eu18 from the first line of the loop all the way round.
void BM_ChainClosedLoop(benchmark::State& state) {
  BenchStore store;
  const std::int64_t n = state.range(0);
  const std::vector<std::int32_t> loop = open_loop(store, n);
  std::vector<std::int32_t> list(static_cast<std::size_t>(n));
  for (auto _ : state) {
    list[0] = loop[0];
    auto count = static_cast<std::int32_t>(n);
    eu18(list.data(), count);
    if (count != n) state.SkipWithError("the chain did not close");
    state.PauseTiming();
    eg01();  // every chained line is selected: start the next round afresh
    state.ResumeTiming();
  }
  report(state, n * state.iterations());
}

// The loop's ids shuffled, put in chain order.
void BM_OrderShuffledList(benchmark::State& state) {
  BenchStore store;
  const std::int64_t n = state.range(0);
  std::vector<std::int32_t> shuffled = open_loop(store, n);
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(11));
  std::vector<std::int32_t> list;
  for (auto _ : state) {
    list = shuffled;
    auto count = static_cast<std::int32_t>(n);
    order_composite_curve_ids(list.data(), count);
    if (count != n) state.SkipWithError("the ordering did not close");
  }
  report(state, n * state.iterations());
}

BENCHMARK(BM_WalkReadingHeaders)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainClosedLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderShuffledList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
