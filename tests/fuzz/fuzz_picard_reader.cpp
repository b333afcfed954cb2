// Fuzz target: Picard plot files as the MOSS interface reads them, the
// input's lines the file's records. Every entity made fits the store: a
// line, a 2-D string or a note, data words within an entity's limits and as
// its layout counts them, finite reals, a pen of 0-15; the pen left is one
// too.
#include <cmath>
#include <string>

#include "engine/drafting/annotation_builders.h"
#include "exchange/other/moss/picard_reader.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PicardState state;
  state.pen = 3;
  read_picard_records(
      fuzzing::line_records(fuzzing::bytes_of(data, size)), PicardSettings{}, state,
      [&](const ImportedEntity& e) {
        FUZZ_CHECK(e.reals.size() <= 1023 && e.ints.size() <= 511);
        for (const float r : e.reals) FUZZ_CHECK(std::isfinite(r));
        FUZZ_CHECK(e.pen >= 0 && e.pen <= 15 && e.level >= -1);
        switch (e.type) {
          case 2: FUZZ_CHECK(e.ints.empty() && e.reals.size() == 8); break;
          case 8:
            FUZZ_CHECK(e.ints.size() == 1 && e.ints[0] >= 2 && e.ints[0] <= 505);
            FUZZ_CHECK(e.reals.size() == 3 + 2 * static_cast<std::size_t>(e.ints[0]) + 4);
            break;
          case 37:
            FUZZ_CHECK(e.ints.size() >= 3 && e.ints[1] >= 0 && e.ints[1] <= NOTE_MOST_CHARS);
            FUZZ_CHECK(e.ints.size() == static_cast<std::size_t>(std::max(2 + (e.ints[1] + 3) / 4, 3)));
            FUZZ_CHECK(e.reals.size() == 13);
            break;
          default: FUZZ_CHECK(false);
        }
        return 1;
      },
      ImportedEntity{});
  FUZZ_CHECK(state.pen >= 0 && state.pen <= 15);
  FUZZ_CHECK(std::isfinite(state.window_min[0]) && std::isfinite(state.window_max[1]));
  return 0;
}
