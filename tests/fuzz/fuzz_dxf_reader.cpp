// Fuzz target: the DXF import over an outside DXF text, read from memory
// into a fresh drawing. A file the reader refuses (empty, binary, cut short,
// a value that is not a number, a bad layer map) leaves the drawing entity
// for entity as it was and makes no layer map; an accepted one gives a
// drawing whose entity walk ends and whose entities read inside their pages.
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/store/saved_state.h"
#include "exchange/dxf/dxf_command.h"
#include "exchange/dxf/reader/dxf_reader.h"
#include "tests/fuzz/fuzz_stores.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The reader's eleven tables, zero-filled once as the command entry makes them.
const DxfTables& tables() {
  static std::vector<std::vector<std::uint8_t>> arrays;
  static std::vector<void*> pointers;
  static DxfTables t = [] {
    for (const std::size_t bytes : DXF_TABLE_BYTES) arrays.emplace_back(bytes, 0);
    for (auto& a : arrays) pointers.push_back(a.data());
    return dxf_tables_from(pointers);
  }();
  return t;
}

bool refused(DxfImportEnd end) {
  switch (end) {
    case DxfImportEnd::EMPTY_FILE:
    case DxfImportEnd::NOT_TEXT:
    case DxfImportEnd::NO_SECTIONS:
    case DxfImportEnd::READ_ERROR:
    case DxfImportEnd::INCOMPLETE:
    case DxfImportEnd::BAD_LAYER_MAP: return true;
    default: return false;
  }
}

void fail(const std::string& why, const char* what) {
  std::fprintf(stderr, "%s\n", why.c_str());
  FUZZ_CHECK(!what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::DrawingBench& b = fuzzing::open_drawing_bench();
  b.reset();
  ICNTL.abort_request = 0;
  const std::string folder = fuzzing::use_ram_folder();
  const DxfImportFiles files{folder + "/input.dxf.lay", folder + "/dxf_translator_summary"};
  std::filesystem::remove(files.layer_map);
  std::vector<std::vector<std::uint32_t>> before, after;
  std::string why;
  if (!b.snapshot(before, why)) fail(why, "the fresh drawing reads whole");
  const DxfImportResult r = import_dxf(std::string_view(reinterpret_cast<const char*>(data), size), tables(), files);
  if (refused(r.end)) {
    FUZZ_CHECK(!r.message.empty());
    if (!b.snapshot(after, why)) fail(why, "a refused file leaves a drawing that reads whole");
    FUZZ_CHECK(after == before);
    FUZZ_CHECK(!std::filesystem::exists(files.layer_map));
    return 0;
  }
  if (!b.reads_inside(why)) fail(why, "an imported DXF file gives a drawing that reads whole");
  return 0;
}
