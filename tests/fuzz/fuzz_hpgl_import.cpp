// Fuzz target: the HP-GL/PCL5 reader over an outside file. Each input is
// read byte by byte into a fresh drawing held in memory; whatever it holds,
// the reader stays inside its buffers and the drawing it leaves has an
// entity walk that ends and entities that read inside their pages.
#include <string_view>

#include "output/import/hpgl_reader.h"
#include "tests/fuzz/fuzz_stores.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::DrawingBench& b = fuzzing::open_drawing_bench();
  b.reset();
  HpglReader reader(store_imported_entity, 0, 0, HpglTextSettings{0.125f, 1.5f, 1.0f, 0.0f});
  for (std::size_t k = 0; k < size; ++k) reader.take_byte(static_cast<char>(data[k]));
  reader.finish();
  std::string why;
  if (!b.reads_inside(why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    FUZZ_CHECK(!"an imported HP-GL file gives a drawing that reads whole");
  }
  return 0;
}
