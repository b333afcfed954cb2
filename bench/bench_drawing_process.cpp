// One drawing-file step of line entities in a process of its own, so that
// its time includes what a fresh process pays (first touches of every
// buffer) and its peak resident memory is the step's alone:
//   bench_drawing_process create-save FOLDER N   N lines made, then saved as
//                                                FOLDER/BENCH.dwg
//   bench_drawing_process retrieve FOLDER N      FOLDER/BENCH.dwg retrieved
//                                                (every check and repair)
// Prints one line of JSON: the step's wall-clock and processor seconds and
// the process's peak resident memory (MiB).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "bench/bench_clock.h"
#include "bench/bench_store.h"
#include "engine/store/drawing_retrieve.h"

namespace {

// The peak resident memory of this process's own image (VmHWM): unlike
// getrusage's maximum, which execve keeps from the process that started
// this one, it counts this program alone.
double peak_resident_mib() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return -1.0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s create-save|retrieve FOLDER N\n", argv[0]);
    return 2;
  }
  const std::string step = argv[1];
  const std::string folder = argv[2];
  const std::int64_t n = std::atoll(argv[3]);
  bench::BenchStore store;
  store.open_empty();
  bench::name_drawing(folder);
  if (step != "create-save" && step != "retrieve") return 2;
  const double wall = bench::wall_seconds();
  const double cpu = bench::processor_seconds();
  std::int32_t status = 0;
  if (step == "create-save") {
    bench::create_lines(n);
    status = bench::save();
  } else {
    pfm03(status);
  }
  const double wall_used = bench::wall_seconds() - wall;
  const double cpu_used = bench::processor_seconds() - cpu;
  if (status != (step == "create-save" ? SAVE_DONE : RETRIEVE_LOADED)) return 1;
  if (step == "retrieve" && static_cast<std::int64_t>(bench::walk_all().size()) != n) return 1;
  std::printf("{\"step\": \"%s\", \"n\": %lld, \"wall\": %.6f, \"cpu\": %.6f, \"peak_rss_MiB\": %.2f}\n", step.c_str(),
              static_cast<long long>(n), wall_used, cpu_used, peak_resident_mib());
  return 0;
}
