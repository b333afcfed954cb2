// Fuzz target: Read Plot File over an outside plot file. Each input is
// written as the plot file and read into a fresh drawing held in memory: a
// file the access refuses, or whose first record cannot be read, leaves the
// drawing as it was; an accepted one gives a drawing whose entity walk ends
// and whose entities read inside their pages.
#include <string_view>

#include "engine/store/entity_read.h"
#include "output/import/plot_file_import.h"
#include "output/plot_file.h"
#include "tests/fuzz/fuzz_stores.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::size_t entity_count() {
  std::size_t n = 0;
  for (std::int32_t id = 0;;) {
    eu01a(id);
    if (id < 1) return n;
    ++n;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::DrawingBench& b = fuzzing::open_drawing_bench();
  b.reset();
  const std::string path = fuzzing::use_ram_folder() + "/input.plt";
  fuzzing::write_bytes(path, std::string_view(reinterpret_cast<const char*>(data), size));
  const std::size_t before = entity_count();
  std::int32_t status = 1;
  openplt(path, status);
  PlotRecord first{};
  if (status == 0) read_plot_record(first, status);
  if (status != 0) {
    std::int32_t closed = 0;
    closeplt(closed);
    FUZZ_CHECK(entity_count() == before);
    return 0;
  }
  read_plot_records_into_drawing(static_cast<std::int64_t>(size / sizeof(PlotRecord)), nullptr);
  closeplt(status);
  std::string why;
  if (!b.reads_inside(why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    FUZZ_CHECK(!"an imported plot file gives a drawing that reads whole");
  }
  return 0;
}
