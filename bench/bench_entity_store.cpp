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

// The walks by pages: one a visit that may change the store, one a visit
// that only reads (the display passes' list of entities, the tool look-up).
void BM_WalkLinesByPages(benchmark::State& state) {
  BenchStore store;
  const std::int64_t n = state.range(0);
  store.open_with_lines(n);
  std::int64_t found = 0;
  for (auto _ : state) {
    found = 0;
    walk_entities_in_place(-1, [&found](std::int32_t, const std::uint32_t*) {
      ++found;
      return true;
    });
    benchmark::DoNotOptimize(found);
  }
  if (found != n) state.SkipWithError("the walk missed entities");
  report(state, n * state.iterations());
}

void BM_ReadWalkedHeaders(benchmark::State& state) {
  BenchStore store;
  const std::int64_t n = state.range(0);
  store.open_with_lines(n);
  std::int64_t lines = 0;
  for (auto _ : state) {
    lines = 0;
    read_walked_headers(-1, [&lines](std::int32_t, const std::uint32_t* w) { lines += header_entity_type(w) == 2; });
    benchmark::DoNotOptimize(lines);
  }
  if (lines != n) state.SkipWithError("the walk missed entities");
  report(state, n * state.iterations());
}

// The store's part of a repaint's walk: each step, the display flags, the
// rest of the header and the real data located.
void BM_RepaintWalkReads(benchmark::State& state) {
  BenchStore store;
  const std::int64_t n = state.range(0);
  store.open_with_lines(n);
  const std::int32_t walk_all_before = DSPSTA.walk_all;
  DSPSTA.walk_all = 1;
  std::int64_t found = 0;
  for (auto _ : state) {
    found = 0;
    float sum = 0.0f;
    std::int32_t id = 0;
    for (eu01a(id); id >= 1; eu01a(id)) {
      unpack_header_display_flags(id);
      if (ENTHDR.entity_type != 2) continue;
      unpack_header_except_type(id);
      locate_entity_real_data(id);
      sum += page_real(REAL_KIND, ENTHDR.real_offset + 2);
      ++found;
    }
    benchmark::DoNotOptimize(sum);
  }
  DSPSTA.walk_all = walk_all_before;
  if (found != n) state.SkipWithError("the walk missed entities");
  report(state, n * state.iterations());
}

}  // namespace

BENCHMARK(BM_CreateLines)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WalkLines)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLines)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkLinesByPages)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWalkedHeaders)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintWalkReads)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
