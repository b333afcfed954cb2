// Fuzz target: the Gerber reader and its aperture lists over an outside
// file. Each input is read as "valid.apr" and as an aperture file, then as
// a Gerber file in three coordinate formats (one wider than the reader's
// field, so that every value is refused) into a fresh drawing held in
// memory; the drawing it leaves has an entity walk that ends and entities
// that read inside their pages, and at most 75 decimal weights are used.
#include <string_view>
#include <vector>

#include "output/import/gerber_reader.h"
#include "tests/fuzz/fuzz_stores.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::DrawingBench& b = fuzzing::open_drawing_bench();
  b.reset();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  GerberApertureTable listed, filed;
  parse_gerber_aperture(text, listed);
  std::vector<float> weights;
  read_import_aperture_file(text, filed, weights);
  FUZZ_CHECK(weights.size() <= GERBER_WEIGHTS_MOST);
  for (const GerberFormat& format : {GerberFormat{2, 4, 0, 2}, GerberFormat{2, 4, 2, 1}, GerberFormat{10, 10, 1, 2}}) {
    GerberReader reader(format, format.zero_mode == 2 ? filed : listed, weights, store_imported_entity,
                        [](const std::string&) {});
    std::size_t from = 0;
    while (from < text.size()) {
      std::size_t end = text.find('\n', from);
      if (end == std::string_view::npos) end = text.size();
      reader.take_record(text.substr(from, end - from));
      from = end + 1;
    }
    reader.finish();
    FUZZ_CHECK(weights.size() <= GERBER_WEIGHTS_MOST);
  }
  std::string why;
  if (!b.reads_inside(why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    FUZZ_CHECK(!"an imported Gerber file gives a drawing that reads whole");
  }
  return 0;
}
