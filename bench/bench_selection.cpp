// Picking and emptying the selection in a large drawing, against one walk of
// the store that reads every header: picking measures every candidate in
// one walk, emptying the set reads one header bit per entity.
#include <cstdint>
#include <vector>

#include "bench/bench_store.h"
#include "engine/exec/block_icntl.h"
#include "engine/select/area_select.h"
#include "engine/select/block_selwrk.h"
#include "engine/select/nearest_pick.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

using bench::BenchStore;
using bench::report;
using bench::walk_all;

// Lines k from (k, 0, 0) to (0, 1, 1), shown at a hundredth of a pixel a
// unit from pixel (100, 100), and picking that accepts every entity.
void open_drawing(BenchStore& store, std::int64_t n) {
  store.open_with_lines(n);
  const float world_to_pixel[8] = {0.01f, 0, 0, 100, 0, 0.01f, 0, 100};
  std::copy(world_to_pixel, world_to_pixel + 8, VIEWST.world_to_pixel);
  VIEWST.screen_scale = 0.01f;
  VIEWST.view_count = 1;
  ICNTL.select_mode = 1;
  eg02(1);
}

void BM_WalkReadingHeaders(benchmark::State& state) {
  BenchStore store;
  const std::int64_t n = state.range(0);
  open_drawing(store, n);
  for (auto _ : state) {
    if (bench::walk_reading_headers() != n) state.SkipWithError("the walk missed entities");
  }
  report(state, n * state.iterations());
}

// The cursor far from every line: each one is measured and none ends the
// walk early.
void BM_PickNearest(benchmark::State& state) {
  BenchStore store;
  const std::int64_t n = state.range(0);
  open_drawing(store, n);
  std::int32_t found = 0;
  for (auto _ : state) {
    CMDSTA.cursor_pixel[0] = 5000;
    CMDSTA.cursor_pixel[1] = 5000;
    CMDSTA.pick_pending = 1;
    found = 0;
    pick_nearest_entity(found);
    benchmark::DoNotOptimize(found);
  }
  if (found < 1) state.SkipWithError("nothing was picked");
  report(state, n * state.iterations());
}

// One selected entity, the newest: emptying the set walks from the oldest,
// so it goes through the whole store.
void BM_EmptySelection(benchmark::State& state) {
  BenchStore store;
  const std::int64_t n = state.range(0);
  open_drawing(store, n);
  const std::int32_t newest = walk_all().back();
  for (auto _ : state) {
    state.PauseTiming();
    eg07(newest, 1);
    state.ResumeTiming();
    eg01();
  }
  if (ENTHDR.adcom_selection_count != 0) state.SkipWithError("the set was not emptied");
  report(state, n * state.iterations());
}

// A window over the whole graphics area in Inside Region mode: every line
// is classified and taken. The selection is emptied outside the timing.
void BM_WindowSelect(benchmark::State& state) {
  BenchStore store;
  const std::int64_t n = state.range(0);
  open_drawing(store, n);
  const float pixel_to_view[4] = {100, -10000, 100, -10000};
  std::copy(pixel_to_view, pixel_to_view + 4, VIEWST.pixel_to_view);
  CMDSTA.skip_selected = 1;
  CMDSTA.modal_bits = 0;
  CMDSTA.region_select_boundary = 0;
  CMDSTA.id_list_capacity = 5120;
  ICNTL.property_pick_only = 0;
  // Corners far beyond every line (pixels of a hundred units).
  SELWRK.corner1[0] = SELWRK.corner1[1] = -1000;
  SELWRK.corner2[0] = SELWRK.corner2[1] = 2000;
  SELWRK.mode_value = 1;
  std::int32_t taken = 0;
  for (auto _ : state) {
    state.PauseTiming();
    eg01();
    ADCOM.select_wanted = static_cast<std::int32_t>(n) + 1;
    ADCOM.select_kind = -8;  // the ids stay in the set only
    ADCOM.select_list_offset = 0;
    ADCOM.select_done = 0;
    ICNTL.select_mode = 1;
    state.ResumeTiming();
    select_in_window(nullptr);
    taken = ADCOM.select_done;
  }
  if (taken != n) state.SkipWithError("the window did not take every line");
  report(state, n * state.iterations());
}

}  // namespace

BENCHMARK(BM_WindowSelect)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkReadingHeaders)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickNearest)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptySelection)->Arg(100000)->Unit(benchmark::kMillisecond);
