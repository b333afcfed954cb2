// Entity store throughput: line entities created, walked and read back on a
// work file opened as the engine opens it. Each benchmark reports entities
// per second and the process's peak resident memory.
#include <cstdint>
#include <vector>

#include "bench/bench_store.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

using bench::BenchStore;
using bench::create_lines;
using bench::report;
using bench::walk_all;

void BM_CreateLines(benchmark::State& state) {
  BenchStore store;
  const std::int64_t n = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    store.open_empty();
    state.ResumeTiming();
    create_lines(n);
  }
  report(state, n * state.iterations());
}

void BM_WalkLines(benchmark::State& state) {
  BenchStore store;
  const std::int64_t n = state.range(0);
  store.open_with_lines(n);
  std::size_t found = 0;
  for (auto _ : state) {
    found = walk_all().size();
    benchmark::DoNotOptimize(found);
  }
  if (found != static_cast<std::size_t>(n)) state.SkipWithError("the walk missed entities");
  report(state, n * state.iterations());
}

void BM_ReadLines(benchmark::State& state) {
  BenchStore store;
  const std::int64_t n = state.range(0);
  store.open_with_lines(n);
  const std::vector<std::int32_t> ids = walk_all();
  for (auto _ : state) {
    float sum = 0.0f;
    for (std::int32_t id : ids) {
      eu04(id);
      sum += page_real(REAL_KIND, ENTHDR.real_offset + 2);
    }
    benchmark::DoNotOptimize(sum);
  }
  report(state, n * state.iterations());
}

}  // namespace

BENCHMARK(BM_CreateLines)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WalkLines)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLines)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
