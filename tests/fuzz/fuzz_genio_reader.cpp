// Fuzz target: GENIO files as the MOSS interface reads them, the input's
// lines the file's records. Every entity made fits the store: a line, a 2-D
// string, a point record or a 3-D string, data words within an entity's
// limits and as its layout counts them, finite reals, and a 3-D string
// listing only point records made before it.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "exchange/other/moss/genio_reader.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::int32_t made = 0;
  std::set<std::int32_t> records;
  ImportedEntity like;
  read_genio_records(
      fuzzing::line_records(fuzzing::bytes_of(data, size)),
      [&](const ImportedEntity& e) {
        FUZZ_CHECK(e.reals.size() <= 1023 && e.ints.size() <= 511);
        for (const float r : e.reals) FUZZ_CHECK(std::isfinite(r));
        FUZZ_CHECK(e.level == 0);
        switch (e.type) {
          case 2: FUZZ_CHECK(e.ints.empty() && e.reals.size() == 8); break;
          case 8:
            FUZZ_CHECK(e.ints.size() == 1 && e.ints[0] >= 3 && e.ints[0] <= 508);
            FUZZ_CHECK(e.reals.size() == 3 + 2 * static_cast<std::size_t>(e.ints[0]) + 4);
            break;
          case 14:
            FUZZ_CHECK(e.ints.size() == 3 && e.ints[1] >= 2 && e.ints[1] <= 341);
            FUZZ_CHECK(e.reals.size() == 3 * static_cast<std::size_t>(e.ints[1]));
            break;
          case 10:
            FUZZ_CHECK(e.ints.size() >= 2 && e.ints[0] == static_cast<std::int32_t>(e.ints.size()) - 1);
            for (std::size_t k = 1; k < e.ints.size(); ++k) FUZZ_CHECK(records.count(e.ints[k]) == 1);
            FUZZ_CHECK(e.reals.size() == 2);
            break;
          default: FUZZ_CHECK(false);
        }
        ++made;
        if (e.type == 14) records.insert(made);
        return made;
      },
      like);
  return 0;
}
