// Drawing save and retrieve of line entities: the whole drawing written to
// its file (through the temporary name, with the final flush to the disk)
// and read back into the store with its checks and repairs. Each benchmark
// reports entities per second and the process's peak resident memory.
#include <cstdint>

#include "bench/bench_store.h"
#include "engine/store/drawing_file.h"
#include "engine/store/drawing_retrieve.h"
#include "engine/store/drawing_save.h"
#include "engine/store/saved_state.h"

namespace {

using bench::BenchStore;
using bench::report;
using bench::walk_all;

void BM_SaveLines(benchmark::State& state) {
  BenchStore store;
  const std::int64_t n = state.range(0);
  store.open_with_lines(n);
  bench::name_drawing(store.folder());
  for (auto _ : state)
    if (bench::save() != SAVE_DONE) state.SkipWithError("the save failed");
  report(state, n * state.iterations());
}

void BM_RetrieveLines(benchmark::State& state) {
  BenchStore store;
  const std::int64_t n = state.range(0);
  store.open_with_lines(n);
  bench::name_drawing(store.folder());
  if (bench::save() != SAVE_DONE) state.SkipWithError("the save failed");
  std::int32_t status = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::int32_t closed = 0;
    close_drawing_file(closed);  // the saved drawing is let go, as when another is opened
    state.ResumeTiming();
    pfm03(status);
    if (status != RETRIEVE_LOADED) state.SkipWithError("the retrieve failed");
  }
  if (static_cast<std::int64_t>(walk_all().size()) != n) state.SkipWithError("entities were lost");
  report(state, n * state.iterations());
}

}  // namespace

BENCHMARK(BM_SaveLines)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RetrieveLines)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
