// Drawing save and retrieve of line entities: the whole drawing written to
// its file (through the temporary name, with the final flush to the disk)
// and read back into the store with its checks and repairs; beside the
// save, the machine's own write-and-flush of the saved file's very bytes,
// and beside the retrieve, the same file copied by memcpy, read from the
// page cache, and moved through a scratch file as the block space's files
// ask. Each benchmark reports entities per second and the process's peak
// resident memory.
#include <cstdint>
#include <string>
#include <vector>

#include "bench/bench_floors.h"
#include "bench/bench_store.h"
#include "engine/store/drawing_file.h"
#include "engine/store/drawing_retrieve.h"
#include "engine/store/drawing_save.h"
#include "engine/store/file_services.h"
#include "engine/store/saved_state.h"

namespace {

using bench::BenchStore;
using bench::report;
using bench::walk_all;

// A drawing of n lines in the store, named and saved: false (the benchmark
// then reports the error) when the save failed.
bool saved_lines(BenchStore& store, benchmark::State& state, std::int64_t n) {
  store.open_with_lines(n);
  bench::name_drawing(store.folder());
  if (bench::save() == SAVE_DONE) return true;
  state.SkipWithError("the save failed");
  return false;
}

void BM_SaveLines(benchmark::State& state) {
  BenchStore store;
  const std::int64_t n = state.range(0);
  store.open_with_lines(n);
  bench::name_drawing(store.folder());
  for (auto _ : state)
    if (bench::save() != SAVE_DONE) state.SkipWithError("the save failed");
  report(state, n * state.iterations());
}

// The saved file's bytes written as the save puts them on the disk, with
// nothing of the drawing's own work: plain write() calls of the whole
// buffer into a new file at a temporary name, fsync, close, and the rename
// over the copy before it. Its time is what the disk and the kernel ask of
// any program that saves those bytes safely.
void BM_WriteAndFlushSavedBytes(benchmark::State& state) {
  BenchStore store;
  const std::int64_t n = state.range(0);
  saved_lines(store, state, n);
  const std::vector<char> bytes = bench::file_bytes(drawing_file_path());
  if (bytes.empty()) state.SkipWithError("the saved file could not be read");
  const std::string temporary = store.folder() + "/COPY.sav", path = store.folder() + "/COPY.dwg";
  for (auto _ : state)
    if (!bench::write_and_rename(bytes, temporary, path, true)) state.SkipWithError("the write-and-flush failed");
  report(state, n * state.iterations());
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

void BM_RetrieveLines(benchmark::State& state) {
  BenchStore store;
  const std::int64_t n = state.range(0);
  saved_lines(store, state, n);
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

// The floors of the retrieve, on the saved file of the same lines: its bytes
// copied by memcpy, and the file read from the page cache, each into a
// buffer already touched.
void BM_CopyDrawingFileBytes(benchmark::State& state) {
  BenchStore store;
  const std::int64_t n = state.range(0);
  saved_lines(store, state, n);
  const std::vector<char> bytes = bench::file_bytes(drawing_file_path());
  if (bytes.empty()) state.SkipWithError("the saved file could not be read");
  std::vector<char> into(bytes.size(), 1);
  for (auto _ : state) bench::copy_bytes(bytes, into);
  report(state, n * state.iterations());
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

void BM_ReadDrawingFileBytes(benchmark::State& state) {
  BenchStore store;
  const std::int64_t n = state.range(0);
  saved_lines(store, state, n);
  const std::string path = drawing_file_path();
  std::vector<char> buffer(bench::file_bytes(path).size() + 1, 1);
  for (auto _ : state)
    if (bench::read_from_page_cache(path, buffer) + 1 != buffer.size()) state.SkipWithError("the read failed");
  report(state, n * state.iterations());
}

// The same file through a new scratch file of the temporary folder: read in
// the retrieve's chunks (736 blocks of 512 bytes), written into the scratch
// file, read back in the checks' windows (512 blocks) and let go. Any
// retrieve into a block space kept in scratch files asks this much of the
// kernel before its first check.
void BM_ScratchFileDrawingFileBytes(benchmark::State& state) {
  BenchStore store;
  const std::int64_t n = state.range(0);
  saved_lines(store, state, n);
  const std::string path = drawing_file_path();
  std::vector<char> buffer;
  const std::size_t size = bench::file_bytes(path).size();
  for (auto _ : state) {
    TempFile scratch = create_temp_file("cad");
    if (bench::move_through_scratch_file(path, scratch.fd, scratch.name, 736 * 512, 512 * 512, buffer) != size)
      state.SkipWithError("the scratch file's move failed");
  }
  report(state, n * state.iterations());
}

}  // namespace

// The save and the write-and-flush of its bytes one after the other at each
// size, so that the two meet the disk in the same state.
BENCHMARK(BM_SaveLines)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteAndFlushSavedBytes)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLines)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteAndFlushSavedBytes)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLines)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteAndFlushSavedBytes)->Arg(1000000)->Unit(benchmark::kMillisecond);
// The retrieve and its floors one after the other at each size.
BENCHMARK(BM_RetrieveLines)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyDrawingFileBytes)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDrawingFileBytes)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScratchFileDrawingFileBytes)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RetrieveLines)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyDrawingFileBytes)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDrawingFileBytes)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScratchFileDrawingFileBytes)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RetrieveLines)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyDrawingFileBytes)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDrawingFileBytes)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScratchFileDrawingFileBytes)->Arg(1000000)->Unit(benchmark::kMillisecond);
