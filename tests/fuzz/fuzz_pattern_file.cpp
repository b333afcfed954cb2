// Fuzz target: the pattern reader over an outside pattern file held in
// memory (as the clipboard's pattern data reaches it), into a fresh
// drawing. A refused file gives "Pattern File Data Is Incorrect" and leaves
// the drawing entity for entity as it was; an accepted one gives a drawing
// whose entity walk ends and whose entities read inside their pages.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/files/pattern_file.h"
#include "tests/fuzz/fuzz_stores.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void fail(const std::string& why, const char* what) {
  std::fprintf(stderr, "%s\n", why.c_str());
  FUZZ_CHECK(!what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::DrawingBench& b = fuzzing::open_drawing_bench();
  b.reset();
  std::vector<std::vector<std::uint32_t>> before, after;
  std::string why;
  if (!b.snapshot(before, why)) fail(why, "the fresh drawing reads whole");
  PatternPlacement place;
  // Placement choices from the input's size, so that each road is reached.
  place.scale = size % 2 == 0 ? 1.0f : 2.5f;
  place.group = size % 3 == 0;
  place.view_mode = static_cast<std::int32_t>(size % 5 == 0);
  std::int32_t group = 0;
  std::string message;
  const std::vector<std::int32_t> made = read_pattern_bytes(fuzzing::bytes_of(data, size), place, group, message);
  if (!message.empty()) {
    FUZZ_CHECK(message == "Pattern File Data Is Incorrect");
    FUZZ_CHECK(made.empty());
    if (!b.snapshot(after, why)) fail(why, "a refused pattern leaves a drawing that reads whole");
    FUZZ_CHECK(after == before);
    return 0;
  }
  if (!b.reads_inside(why)) fail(why, "a read pattern gives a drawing that reads whole");
  return 0;
}
