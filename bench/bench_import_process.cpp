// One DXF or IGES import in a process of its own, so that its peak resident
// memory is the import's alone: the file read as the command reads it, then
// imported into an empty drawing.
//   bench_import_process dxf FILE N    FILE read by the DXF translator
//   bench_import_process iges FILE N   FILE read by the IGES translator
// N is the number of line entities the file holds; the import must make
// them all. Prints one line of JSON: the file's size, the import's
// wall-clock and processor seconds, the peak resident memory, the resident
// memory before the import (the process and its empty drawing) and after
// it (the drawing holding the entities, the reader's buffers let go), in
// MiB.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/bench_exchange_words.h"
#include "bench/bench_store.h"
#include "exchange/dxf/reader/dxf_reader.h"
#include "exchange/dxf/reader/dxf_settings.h"
#include "exchange/dxf/reader/dxf_tables.h"
#include "exchange/iges/import/iges_driver.h"
#include "exchange/iges/import/iges_import_context.h"
#include "exchange/iges/import/iges_sections.h"

namespace {

// A memory figure of this process (VmHWM the peak, VmRSS the present) in
// MiB: unlike getrusage's maximum, which execve keeps from the process that
// started this one, VmHWM counts this program alone.
double status_mib(const char* field) {
  std::ifstream status("/proc/self/status");
  const std::string key = std::string(field) + ":";
  for (std::string line; std::getline(status, line);)
    if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + key.size()) / 1024.0;
  return -1.0;
}

// The DXF translator's import of `path`: true when it ended at the EOF record.
bool import_dxf_file(const std::string& path, const std::string& folder) {
  // The reader's tables, allocated zero-filled as the command's entry does.
  std::vector<std::vector<std::uint8_t>> arrays;
  std::vector<void*> pointers;
  for (const std::size_t bytes : DXF_TABLE_BYTES) arrays.emplace_back(bytes, 0);
  for (auto& a : arrays) pointers.push_back(a.data());
  const DxfImportFiles files{folder + "/lines.dxf.lay", folder + "/dxf_translator_summary"};
  const std::optional<std::string> bytes = read_dxf_file(path);
  return bytes && import_dxf(*bytes, dxf_tables_from(pointers), files).end == DxfImportEnd::FINISHED;
}

// The IGES translator's import of `path` (no duplicate check): true when
// the file passed its checks and the walk ended without an error.
bool import_iges_file(const std::string& path, const std::string& folder) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  clear_iges_import_context();
  iges_section_counts = IgesSectionCounts{};
  read_iges_input(fd);
  ::close(fd);
  // The summary and skip list are written in the current folder.
  std::filesystem::current_path(folder);
  bool truncated = false;
  if (check_iges_sections(truncated) != 0) return false;
  iges_duplicates.on = false;
  const bool done = run_iges_translation().status == 0;
  clear_iges_import_context();
  return done;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s dxf|iges FILE N\n", argv[0]);
    return 2;
  }
  const std::string kind = argv[1];
  const std::string path = std::filesystem::absolute(argv[2]).string();
  const std::int64_t n = std::atoll(argv[3]);
  if (kind != "dxf" && kind != "iges") return 2;
  std::error_code ec;
  const auto file_size = std::filesystem::file_size(path, ec);
  if (ec) return 2;
  bench::BenchStore store;
  store.open_empty();
  bench::set_exchange_words();
  const double before = status_mib("VmRSS");
  const double wall = bench::wall_seconds();
  const double cpu = bench::processor_seconds();
  const bool done = kind == "dxf" ? import_dxf_file(path, store.folder()) : import_iges_file(path, store.folder());
  const double wall_used = bench::wall_seconds() - wall;
  const double cpu_used = bench::processor_seconds() - cpu;
  const double after = status_mib("VmRSS");
  if (!done || static_cast<std::int64_t>(bench::walk_all().size()) != n) return 1;
  std::printf(
      "{\"step\": \"%s import\", \"n\": %lld, \"file_MiB\": %.2f, \"wall\": %.6f, \"cpu\": %.6f, "
      "\"peak_rss_MiB\": %.2f, \"before_MiB\": %.2f, \"after_MiB\": %.2f}\n",
      kind.c_str(), static_cast<long long>(n), static_cast<double>(file_size) / (1024.0 * 1024.0), wall_used, cpu_used,
      status_mib("VmHWM"), before, after);
  return 0;
}
