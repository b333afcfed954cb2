// Fuzz target: the IGES import over an outside IGES file held in memory,
// into a fresh drawing: the section checks, the parameter reader and the
// translation driver with its converters. A file the section checks refuse
// gives its section's message and leaves the drawing entity for entity as
// it was; an accepted one gives a drawing whose entity walk ends and whose
// entities read inside their pages, with the journal on again.
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/prompt/block_macsta.h"
#include "engine/store/saved_state.h"
#include "exchange/iges/import/iges_driver.h"
#include "exchange/iges/import/iges_import_context.h"
#include "exchange/iges/import/iges_sections.h"
#include "tests/fuzz/fuzz_stores.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void fail(const std::string& why, const char* what) {
  std::fprintf(stderr, "%s\n", why.c_str());
  FUZZ_CHECK(!what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The summary file lies in the RAM folder.
  fuzzing::DrawingBench& b = fuzzing::open_drawing_bench({.in_ram_folder = true});
  b.reset();
  ICNTL.abort_request = 0;
  ICNTL.iges_duplicate_check_off = 0;
  ICNTL.iges_colour_override = -1;
  ICNTL.iges_level_override = -1;
  SYSMOD.iges_unit_factor = 1.0f;
  // The vendor code from the file's size, so that every vendor's rules are reached.
  SYSMOD.iges_vendor = static_cast<std::int32_t>(size % 14);
  std::vector<std::vector<std::uint32_t>> before, after;
  std::string why;
  if (!b.snapshot(before, why)) fail(why, "the fresh drawing reads whole");
  clear_iges_import_context();
  iges_section_counts = IgesSectionCounts{};
  iges_input.bytes.assign(reinterpret_cast<const char*>(data), size);
  iges_duplicates.on = true;
  bool truncated = false;
  const std::int32_t code = check_iges_sections(truncated);
  if (code != 0) {
    FUZZ_CHECK(iges_section_message(code).size() == 3);
    clear_iges_import_context();
    if (!b.snapshot(after, why)) fail(why, "a refused file leaves a drawing that reads whole");
    FUZZ_CHECK(after == before);
    return 0;
  }
  const IgesTranslation t = run_iges_translation();
  clear_iges_import_context();
  FUZZ_CHECK(t.status >= 0 && t.status <= 4);
  FUZZ_CHECK(MACSTA.journal_off == 0);
  if (!b.reads_inside(why)) fail(why, "an imported IGES file gives a drawing that reads whole");
  return 0;
}
