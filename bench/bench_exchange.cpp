// DXF and IGES exchange of line entities: the drawing written as a DXF and
// an IGES file (and as a bulk-data file), and such a file read into an
// empty drawing (the import's checks and conversions, and for IGES the
// duplicate check); an ASCII STL file parsed and imported.
// scripts/bench_compare.py runs python3-ezdxf, OpenCASCADE and numpy-stl on
// the same work beside them; with BENCH_EXCHANGE_FILES set to a folder,
// each export leaves its file there as lines-N.dxf or lines-N.igs (and the
// STL file as facets-N.stl) for their readers.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_exchange_words.h"
#include "bench/bench_floors.h"
#include "bench/bench_store.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/block_icntl.h"
#include "engine/prompt/block_macsta.h"
#include "exchange/dxf/block_dxfrd.h"
#include "exchange/dxf/block_dxfwr.h"
#include "exchange/dxf/reader/dxf_reader.h"
#include "exchange/dxf/reader/dxf_settings.h"
#include "exchange/dxf/reader/dxf_tables.h"
#include "exchange/dxf/writer/dxf_groups.h"
#include "exchange/dxf/writer/dxf_writer.h"
#include "exchange/iges/export/iges_export.h"
#include "exchange/iges/import/iges_driver.h"
#include "exchange/iges/import/iges_import_context.h"
#include "exchange/iges/import/iges_sections.h"
#include "exchange/other/bulk/blk_command.h"
#include "exchange/other/bulk/blk_records.h"
#include "exchange/other/stl/stl_import.h"
#include "platform/units/units.h"

namespace {

using bench::BenchStore;
using bench::report;
using bench::set_exchange_words;

// The export's file left for the other readers when the caller asks for it.
void keep_file(const std::string& path, std::int64_t n, const std::string& extension,
               const std::string& stem = "lines") {
  const char* folder = std::getenv("BENCH_EXCHANGE_FILES");
  if (folder == nullptr || *folder == '\0') return;
  std::error_code e;
  std::filesystem::copy_file(path, std::filesystem::path(folder) / (stem + "-" + std::to_string(n) + extension),
                             std::filesystem::copy_options::overwrite_existing, e);
}

bool write_dxf(const std::string& path) {
  return dxf_output().open(path) && write_dxf_file(1, "") == DxfWriteEnd::WRITTEN;
}
bool write_iges(const std::string& path) { return export_iges_drawing(path, {}) == IgesWriteEnd::WRITTEN; }
// The bulk-data file of every entity with six decimals, as the command
// writes it once its questions are answered.
bool write_blk(const std::string& path) {
  units::OpenSpec spec;
  spec.file = path;
  spec.status = units::Status::Replace;
  if (units::open_unit(BLK_UNIT, spec) != 0) return false;
  IBCOM.words[0] = 6;
  blk_writer_state = BlkWriterState{};
  write_blk_file(true, {});
  return units::close_unit(BLK_UNIT) == 0 && blk_writer_state.write_errors == 0;
}

// A drawing of n lines written by `write` as lines.<extension> in the
// store's folder: the file, or empty when the export failed.
std::string lines_exported(BenchStore& store, std::int64_t n, const std::string& extension,
                           bool (*write)(const std::string&)) {
  store.open_with_lines(n);
  set_exchange_words();
  const std::string path = store.folder() + "/lines." + extension;
  return write(path) ? path : std::string();
}

// An export of n lines, timed: the first export makes the file, the timed
// ones write it again.
void export_lines(benchmark::State& state, const std::string& extension, bool (*write)(const std::string&)) {
  BenchStore store;
  const std::int64_t n = state.range(0);
  const std::string path = lines_exported(store, n, extension, write);
  if (path.empty()) state.SkipWithError("the export failed");
  for (auto _ : state)
    if (!write(path)) state.SkipWithError("the export failed");
  keep_file(path, n, "." + extension);
  report(state, n * state.iterations());
}

void BM_DxfExportLines(benchmark::State& state) { export_lines(state, "dxf", write_dxf); }

// The floor of the DXF export: the bytes of the file it writes of the same
// lines written with plain write() calls to a new file at a temporary name
// and renamed over the one before, as the export replaces its file; with
// `flush`, an fsync before the close.
void write_dxf_bytes(benchmark::State& state, bool flush) {
  BenchStore store;
  const std::int64_t n = state.range(0);
  const std::string path = lines_exported(store, n, "dxf", write_dxf);
  const std::vector<char> bytes = path.empty() ? std::vector<char>() : bench::file_bytes(path);
  if (bytes.empty()) state.SkipWithError("the export failed");
  const std::string temporary = path + ".part";
  for (auto _ : state)
    if (!bench::write_and_rename(bytes, temporary, path, flush)) state.SkipWithError("the write failed");
  report(state, n * state.iterations());
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

void BM_WriteDxfBytes(benchmark::State& state) { write_dxf_bytes(state, false); }
void BM_WriteAndFlushDxfBytes(benchmark::State& state) { write_dxf_bytes(state, true); }
void BM_IgesExportLines(benchmark::State& state) { export_lines(state, "igs", write_iges); }
void BM_BlkExportLines(benchmark::State& state) { export_lines(state, "blk", write_blk); }

void BM_DxfImportLines(benchmark::State& state) {
  BenchStore store;
  const std::int64_t n = state.range(0);
  const std::string path = lines_exported(store, n, "dxf", write_dxf);
  if (path.empty()) state.SkipWithError("the export failed");
  // Read as the command reads it.
  const std::string text = read_dxf_file(path).value_or(std::string());
  std::vector<std::vector<std::uint8_t>> arrays;
  std::vector<void*> pointers;
  for (const std::size_t bytes : DXF_TABLE_BYTES) arrays.emplace_back(bytes, 0);
  for (auto& a : arrays) pointers.push_back(a.data());
  const DxfTables tables = dxf_tables_from(pointers);
  const DxfImportFiles files{store.folder() + "/lines.dxf.lay", store.folder() + "/dxf_translator_summary"};
  for (auto _ : state) {
    state.PauseTiming();
    store.open_empty();  // each import fills an empty drawing
    DXFRD = DxfrdBlock{};
    forget_dxf_layer_names();
    state.ResumeTiming();
    if (import_dxf(text, tables, files).end != DxfImportEnd::FINISHED) state.SkipWithError("the import failed");
  }
  if (static_cast<std::int64_t>(bench::walk_all().size()) != n) state.SkipWithError("lines were lost");
  report(state, n * state.iterations());
}

// The import of n lines, timed; with `check` the duplicate check is on, as
// when "Check For Duplicate Lines and Arcs?" is answered Yes (no line is a
// duplicate: each is looked for among all made before it).
void import_iges_lines(benchmark::State& state, bool check) {
  BenchStore store;
  const std::int64_t n = state.range(0);
  const std::string path = lines_exported(store, n, "igs", write_iges);
  if (path.empty()) state.SkipWithError("the export failed");
  // The summary and skip list are written in the current folder.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(store.folder());
  for (auto _ : state) {
    state.PauseTiming();
    store.open_empty();  // each import fills an empty drawing
    clear_iges_import_context();
    iges_section_counts = IgesSectionCounts{};
    // Read as the command reads it, so that the peak holds one copy of the file.
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd >= 0) {
      read_iges_input(fd);
      ::close(fd);
    }
    state.ResumeTiming();
    bool truncated = false;
    if (check_iges_sections(truncated) != 0) state.SkipWithError("the file failed its checks");
    ICNTL.iges_duplicate_check_off = check ? 0 : 1;
    iges_duplicates.on = check;
    if (run_iges_translation().status != 0) state.SkipWithError("the import failed");
  }
  std::filesystem::current_path(before);
  if (static_cast<std::int64_t>(bench::walk_all().size()) != n) state.SkipWithError("lines were lost");
  report(state, n * state.iterations());
}

void BM_IgesImportLines(benchmark::State& state) { import_iges_lines(state, false); }
void BM_IgesImportLinesCheckingDuplicates(benchmark::State& state) { import_iges_lines(state, true); }

// An ASCII STL file of n facets in the layout of the format's writers
// (numbers in e-notation, as numpy-stl writes them), left in the store's
// folder and, with BENCH_EXCHANGE_FILES, as facets-N.stl for its readers.
std::string stl_file(BenchStore& store, std::int64_t n) {
  const std::string path = store.folder() + "/facets.stl";
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (f == nullptr) return std::string();
  std::fprintf(f, "solid bench\n");
  for (std::int64_t k = 0; k < n; ++k) {
    const double x = static_cast<double>(k % 1000) * 0.137, y = static_cast<double>(k / 1000) * 0.291;
    std::fprintf(f, "  facet normal %e %e %e\n    outer loop\n", 0.0, -0.6, 0.8);
    std::fprintf(f, "      vertex %e %e %e\n", x, y, 1.25);
    std::fprintf(f, "      vertex %e %e %e\n", x + 0.137, y, -2.5e-3);
    std::fprintf(f, "      vertex %e %e %e\n", x, y + 0.291, 1e3);
    std::fprintf(f, "    endloop\n  endfacet\n");
  }
  std::fprintf(f, "endsolid bench\n");
  if (std::fclose(f) != 0) return std::string();
  keep_file(path, n, ".stl", "facets");
  return path;
}

// The file's lines read from its unit as the command reads them and parsed
// into facets (no entities made).
void BM_StlParseFacets(benchmark::State& state) {
  BenchStore store;
  const std::int64_t n = state.range(0);
  const std::string path = stl_file(store, n);
  if (path.empty()) state.SkipWithError("the file was not written");
  std::size_t facets = 0;
  for (auto _ : state) {
    units::OpenSpec spec;
    spec.file = path;
    spec.status = units::Status::Old;
    spec.read_only = true;
    if (units::open_unit(8, spec) != 0) state.SkipWithError("the file did not open");
    StlReader reader;
    std::string line;
    while (units::read_text(8, line) == 0)
      if (!reader.take(line)) break;
    (void)units::close_unit(8);
    std::string message;
    const auto read = reader.finish(message);
    facets = read ? read->size() : 0;
  }
  if (static_cast<std::int64_t>(facets) != n) state.SkipWithError("facets were lost");
  report(state, n * state.iterations());
}

// The whole import: the file read and every facet made an entity.
void BM_StlImportFacets(benchmark::State& state) {
  BenchStore store;
  const std::int64_t n = state.range(0);
  const std::string path = stl_file(store, n);
  if (path.empty()) state.SkipWithError("the file was not written");
  for (auto _ : state) {
    state.PauseTiming();
    store.open_empty();
    state.ResumeTiming();
    if (!read_stl_file_into_drawing(path)) state.SkipWithError("the import failed");
  }
  if (static_cast<std::int64_t>(bench::walk_all().size()) != n) state.SkipWithError("facets were lost");
  report(state, n * state.iterations());
}

}  // namespace

BENCHMARK(BM_StlParseFacets)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StlImportFacets)->Arg(10000)->Arg(100000)->Arg(800000)->Unit(benchmark::kMillisecond);
// The export and its floors one after the other at each size.
BENCHMARK(BM_DxfExportLines)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDxfBytes)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteAndFlushDxfBytes)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfExportLines)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDxfBytes)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteAndFlushDxfBytes)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfExportLines)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDxfBytes)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteAndFlushDxfBytes)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfImportLines)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IgesExportLines)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlkExportLines)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IgesImportLines)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IgesImportLinesCheckingDuplicates)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
