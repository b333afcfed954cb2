// Drawing save and retrieve of line entities: the whole drawing written to
// its file (through the temporary name, with the final flush to the disk)
// and read back into the store with its checks and repairs; beside the
// save, the machine's own write-and-flush of the saved file's very bytes.
// Each benchmark reports entities per second and the process's peak
// resident memory.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

// The saved file's bytes written as the save puts them on the disk, with
// nothing of the drawing's own work: plain write() calls of the whole
// buffer into a new file at a temporary name, fsync, close, and the rename
// over the copy before it. Its time is what the disk and the kernel ask of
// any program that saves those bytes safely.
bool write_and_flush(const std::vector<char>& bytes, const std::string& temporary, const std::string& path) {
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = true;
  for (std::size_t done = 0; ok && done < bytes.size();) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    ok = put > 0 || (put < 0 && errno == EINTR);
    if (put > 0) done += static_cast<std::size_t>(put);
  }
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  return ok && ::rename(temporary.c_str(), path.c_str()) == 0;
}

void BM_WriteAndFlushSavedBytes(benchmark::State& state) {
  BenchStore store;
  const std::int64_t n = state.range(0);
  store.open_with_lines(n);
  bench::name_drawing(store.folder());
  if (bench::save() != SAVE_DONE) state.SkipWithError("the save failed");
  std::ifstream saved(drawing_file_path(), std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(saved), std::istreambuf_iterator<char>()};
  if (bytes.empty()) state.SkipWithError("the saved file could not be read");
  const std::string temporary = store.folder() + "/COPY.sav", path = store.folder() + "/COPY.dwg";
  for (auto _ : state)
    if (!write_and_flush(bytes, temporary, path)) state.SkipWithError("the write-and-flush failed");
  report(state, n * state.iterations());
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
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

// The save and the write-and-flush of its bytes one after the other at each
// size, so that the two meet the disk in the same state.
BENCHMARK(BM_SaveLines)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteAndFlushSavedBytes)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLines)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteAndFlushSavedBytes)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLines)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteAndFlushSavedBytes)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RetrieveLines)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
