// Fuzz target: the whole CGM import, interpreter and primitives, over an
// outside metafile read from memory in each of the three encodings into a
// small drawing. A file that does not begin a metafile leaves the drawing
// entity for entity as it was; any other leaves every entity that was there
// as it was, and a drawing whose entity walk ends and whose entities read
// inside their pages, with the user's line font, weight and colour kept.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/store/saved_state.h"
#include "exchange/other/block_cgmsta.h"
#include "exchange/other/cgm/cgm_interpreter.h"
#include "exchange/other/cgm/cgm_writer.h"
#include "tests/fuzz/fuzz_stores.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void fail(const std::string& why, const char* what) {
  std::fprintf(stderr, "%s\n", why.c_str());
  FUZZ_CHECK(!what);
}

// The settings an import meets in the program: crosshatch tolerances and
// work areas, the id list, a work view.
void program_settings() {
  ICNTL.no_display = 1;
  ICNTL.file_name_style = 0;
  VIEWST.window_height = 600;
  build_prompt_layout(7, 9);
  CMDSTA.pi = 3.1415927f;
  CMDSTA.rad_to_deg = 57.29578f;
  CMDSTA.deg_to_rad = 0.017453292f;
  CMDSTA.units_scale = 1.0f;
  CMDSTA.block_words = 128;
  CMDSTA.hatch_bound_capacity = 2560;
  CMDSTA.hatch_intol = CMDSTA.hatch_outol = 0.001f;
  CMDSTA.id_list_capacity = 5120;
  CONWRK.hatch_counters[0] = CONWRK.hatch_counters[1] = 0;
  VIEWST.work_view = VIEWST.model_view;
  CMDSTA.line_font = 2;
  SYSMOD.weight = 3;
  SYSMOD.colour = 4;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string folder = [] {
    const std::string f = fuzzing::use_ram_folder();
    std::filesystem::current_path(f);  // where the summary file goes
    return f;
  }();
  (void)folder;
  const std::span<const unsigned char> bytes(data, std::min<std::size_t>(size, 1 << 16));
  for (const std::int32_t encoding : {CGM_CHARACTER, CGM_BINARY, CGM_CLEAR_TEXT}) {
    fuzzing::DrawingBench& b = fuzzing::open_drawing_bench();
    b.reset();
    b.make_drawing(2);
    program_settings();
    std::vector<std::vector<std::uint32_t>> before, after;
    std::string why;
    if (!b.snapshot(before, why)) fail(why, "the drawing reads whole before the import");
    CGMSTA.encoding = encoding;
    CgmMemorySource source(bytes);
    CgmImportEnd end = CgmImportEnd::END_OF_FILE;
    const CommandEnd run = b.run_entry([&] { end = interpret_cgm(source); });
    // A full drawing ends the import as it ends any command.
    FUZZ_CHECK(CMDSTA.line_font == 2 && SYSMOD.weight == 3 && SYSMOD.colour == 4);
    if (!b.snapshot(after, why)) fail(why, "an imported metafile leaves a drawing that reads whole");
    if (!run.db_error && end == CgmImportEnd::NOT_A_METAFILE) FUZZ_CHECK(after == before);
    for (const auto& e : before) FUZZ_CHECK(std::find(after.begin(), after.end(), e) != after.end());
    if (!b.reads_inside(why)) fail(why, "an imported metafile gives a drawing whose entities read inside their pages");
  }
  return 0;
}
