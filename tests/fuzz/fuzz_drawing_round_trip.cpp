// Fuzz target: the save and retrieve round trip. Each input is written as
// the drawing file and retrieved; a drawing that loads is saved by the
// program and loaded back, then saved, loaded and saved again: the last two
// saves must be the same file, byte for byte (save, reopen, save is a fixed
// point once the program has written the drawing).
#include <algorithm>
#include <cstdio>
#include <string_view>

#include "tests/fuzz/fuzz_stores.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::DrawingBench& b = fuzzing::open_drawing_bench({.retrieves = true});
  const std::int32_t status = fuzzing::retrieve_input(b, data, size);
  if (status != RETRIEVE_LOADED && status != RETRIEVE_DAMAGED) return 0;
  std::string why;
  // The first save brings the file to the program's own form; a load then
  // records the save's date in the drawing, so the saves compared must fall
  // in one minute with the save before them, or the cycle runs again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!b.save_and_reopen(why)) break;
    const std::string start = b.saved_bytes();
    if (!b.save_and_reopen(why)) break;
    const std::string first = b.saved_bytes();
    if (!b.save_and_reopen(why)) break;
    const std::string second = b.saved_bytes();
    const bool one_minute = start.substr(36, 8) == first.substr(36, 8) && first.substr(36, 8) == second.substr(36, 8);
    if (!one_minute && attempt == 0) continue;
    FUZZ_CHECK(first == second);
    return 0;
  }
  std::fprintf(stderr, "%s\n", why.c_str());
  FUZZ_CHECK(!"a loaded drawing saves and loads back");
  return 0;
}
