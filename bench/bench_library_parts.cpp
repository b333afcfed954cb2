// Placing a large library part: the 300-tooth spur gear at diametral pitch
// 2 (2,100 arcs and lines) built tooth by tooth and stored about its
// centre.
#include <benchmark/benchmark.h>

#include "bench/bench_store.h"
#include "engine/construct/block_conreal.h"
#include "library/block_delcom.h"
#include "library/drawings/teeth_drawings.h"

namespace {

using bench::BenchStore;

void BM_PlaceSpurGear300Teeth(benchmark::State& state) {
  BenchStore store;
  std::int32_t n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    store.open_empty();
    VIEWST.work_view = VIEWST.current_view;
    CONREAL.real_params[0] = CONREAL.real_params[1] = CONREAL.real_params[2] = 0;
    DELCOM.view = 2;
    DELCOM.form_ints[0] = DELCOM.form_ints[1] = 300;
    DELCOM.size = 0;
    state.ResumeTiming();
    n = store_spur_gear(odontograph_row(300));
    benchmark::DoNotOptimize(n);
  }
  state.counters["entities"] = static_cast<double>(n);
}

}  // namespace

BENCHMARK(BM_PlaceSpurGear300Teeth)->Unit(benchmark::kMillisecond);
