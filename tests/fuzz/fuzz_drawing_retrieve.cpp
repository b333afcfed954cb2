// Fuzz target: the drawing retrieve over an outside drawing file. Each input
// is written as the drawing file and retrieved into a fresh drawing; a file
// that is accepted must give a drawing whose entity walk ends and whose
// entities read inside their pages, and one that is refused must say why.
#include <string_view>

#include "tests/fuzz/fuzz_stores.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::DrawingBench& b = fuzzing::open_drawing_bench({.quiet = false, .retrieves = true});
  const std::int32_t status = fuzzing::retrieve_input(b, data, size);
  if (status == RETRIEVE_LOADED || status == RETRIEVE_CONVERTED || status == RETRIEVE_DAMAGED) {
    std::string why;
    if (!b.reads_inside(why)) {
      std::fprintf(stderr, "retrieve status %d: %s\n", status, why.c_str());
      FUZZ_CHECK(!"an accepted drawing reads whole");
    }
  } else {
    FUZZ_CHECK(!retrieve_message().empty());
  }
  return 0;
}
