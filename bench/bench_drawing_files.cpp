// Drawing save and retrieve of line entities: the whole drawing written to
// its file (through the temporary name, with the final flush to the disk)
// and read back into the store with its checks and repairs. Each benchmark
// reports entities per second and the process's peak resident memory.
#include <cstdint>
#include <cstring>
#include <string>

#include "bench/bench_store.h"
#include "engine/exec/text_utils.h"
#include "engine/store/drawing_file.h"
#include "engine/store/drawing_retrieve.h"
#include "engine/store/drawing_save.h"
#include "engine/store/drawing_words.h"
#include "engine/store/saved_state.h"

namespace {

using bench::BenchStore;
using bench::report;
using bench::walk_all;

// A drawing named BENCH in the bench's folder, with the state words a saved
// drawing carries in their usual values.
void name_drawing(BenchStore& store) {
  ICNTL.host_little_endian = is_little_endian_host();
  ICNTL.dialog_mode = 0;
  ICNTL.display_depth = 0;
  ICNTL.drawing_id_mode = 0;
  ICNTL.backup_management = 0;
  ICNTL.level_names_changed = 0;
  ADCOM.view_record_size = 20;
  std::memcpy(VIEWST.views_mark, "INIT", 4);
  std::memcpy(SYSMOD.weights_mark, "INIT", 4);
  std::memcpy(SYSMOD.colour_marks, "INITINIT", 8);
  CMDSTA.units_scale = 1.0f;
  const std::string folder = store.folder() + "/";
  std::memset(drawing_words.drawing_folder, ' ', sizeof drawing_words.drawing_folder);
  std::memcpy(drawing_words.drawing_folder, folder.data(), folder.size());
  drawing_words.drawing_folder_length = static_cast<std::int32_t>(folder.size());
  std::memset(VIEWST.drawing_name, ' ', sizeof VIEWST.drawing_name);
  std::memcpy(VIEWST.drawing_name, "BENCH", 5);
  VIEWST.sheet_number = 0;
}

std::int32_t save() {
  std::int32_t status = 0;
  pfm01(status);
  return status;
}

void BM_SaveLines(benchmark::State& state) {
  BenchStore store;
  const std::int64_t n = state.range(0);
  store.open_with_lines(n);
  name_drawing(store);
  for (auto _ : state)
    if (save() != SAVE_DONE) state.SkipWithError("the save failed");
  report(state, n * state.iterations());
}

void BM_RetrieveLines(benchmark::State& state) {
  BenchStore store;
  const std::int64_t n = state.range(0);
  store.open_with_lines(n);
  name_drawing(store);
  if (save() != SAVE_DONE) state.SkipWithError("the save failed");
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
