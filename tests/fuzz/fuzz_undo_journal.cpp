// Fuzz target: undo and redo replaying outside journal files. An input is a
// scenario byte and the header, integer and real journal files (see
// JournalBench::pack); the scenario's edits are made, its journal files
// replaced by the input's, and undo then redo run. Whatever the files hold,
// both must return, and every live entity must then read whole.
#include <cstdio>

#include "tests/fuzz/fuzz_stores.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

fuzzing::JournalBench& bench() {
  static fuzzing::JournalBench* b = [] {
    fuzzing::use_ram_folder();
    auto* made = new fuzzing::JournalBench;
    made->begin();
    return made;
  }();
  return *b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::JournalBench& b = bench();
  b.reset();
  std::array<std::string, 3> files;
  const int scenario = fuzzing::JournalBench::unpack(fuzzing::bytes_of(data, size), files);
  b.play(scenario);
  b.replace_journal_files(files);
  const std::int32_t before = b.returns();
  b.undo();
  if (b.returns() != before + 1) std::fprintf(stderr, "returns %d, expected %d\n", b.returns(), before + 1);
  FUZZ_CHECK(b.returns() == before + 1);
  std::string why;
  if (!b.reads_whole(why)) {
    std::fprintf(stderr, "after undo: %s\n", why.c_str());
    FUZZ_CHECK(!"the drawing reads whole after undo");
  }
  b.undo();
  b.redo();
  if (b.returns() != before + 3) std::fprintf(stderr, "returns %d, expected %d\n", b.returns(), before + 3);
  FUZZ_CHECK(b.returns() == before + 3);
  if (!b.reads_whole(why)) {
    std::fprintf(stderr, "after a second undo and a redo: %s\n", why.c_str());
    FUZZ_CHECK(!"the drawing reads whole after redo");
  }
  return 0;
}
