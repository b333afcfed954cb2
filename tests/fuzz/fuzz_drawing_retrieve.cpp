// Fuzz target: the drawing retrieve over an outside drawing file. Each input
// is written as the drawing file and retrieved into a fresh drawing; a file
// that is accepted must give a drawing whose entity walk ends, whose
// entities read inside their pages and whose first redraw ends (a database
// error in it at the menu, once), and one that is refused must say why. Whatever the file claims,
// its reading writes no more to the scratch files than a few times the
// file's own size, and a file refused or repaired leaves the user's
// work-file layout as it was.
#include <array>
#include <cstdio>
#include <string_view>

#include "engine/store/work_file.h"
#include "tests/fuzz/fuzz_stores.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// What moving the file's blocks into the block space may cost on disk: the
// blocks written and their room asked for, twice over, and a few pages the
// repairs write back.
constexpr std::int64_t SCRATCH_PER_FILE_BYTE = 4;
constexpr std::int64_t SCRATCH_SLACK_BYTES = 64 * 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::DrawingBench& b = fuzzing::open_drawing_bench({.quiet = false, .retrieves = true});
  fuzzing::write_input(b, data, size);
  const std::array<std::int32_t, 10> layout = fuzzing::DrawingBench::work_file_layout();
  const std::int64_t claimed = scratch_bytes_claimed();
  const std::int32_t status = fuzzing::DrawingBench::retrieve();

  const std::int64_t scratch = scratch_bytes_claimed() - claimed;
  if (scratch > SCRATCH_PER_FILE_BYTE * static_cast<std::int64_t>(size) + SCRATCH_SLACK_BYTES) {
    std::fprintf(stderr, "retrieve status %d: %lld scratch bytes for a file of %zu bytes\n", status,
                 static_cast<long long>(scratch), size);
    FUZZ_CHECK(!"the scratch files take a few times the file's size at most");
  }
  if (status != RETRIEVE_LOADED && status != RETRIEVE_CONVERTED) {
    if (fuzzing::DrawingBench::work_file_layout() != layout) {
      std::fprintf(stderr, "retrieve status %d: %s\n", status, retrieve_message().c_str());
      FUZZ_CHECK(!"a refused or repaired drawing leaves the work-file layout as it was");
    }
  }
  if (status == RETRIEVE_LOADED || status == RETRIEVE_CONVERTED || status == RETRIEVE_DAMAGED) {
    std::string why;
    if (!b.reads_inside(why) || !b.redraws(why)) {
      std::fprintf(stderr, "retrieve status %d: %s\n", status, why.c_str());
      FUZZ_CHECK(!"an accepted drawing reads and redraws whole");
    }
  } else {
    FUZZ_CHECK(!retrieve_message().empty());
  }
  return 0;
}
