// Fuzz target: MIF files as the MIF text import reads them, line by line.
// Whatever the lines, every entity made fits the store: a 2-D string of 2 to
// 508 points whose counts agree with its words, or a note of at most 20
// characters, every real finite.
#include <cmath>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "exchange/other/mif/mif_text_import.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string in = fuzzing::bytes_of(data, size);
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from <= in.size()) {
    const std::size_t end = in.find('\n', from);
    lines.push_back(in.substr(from, end == std::string::npos ? std::string::npos : end - from));
    if (end == std::string::npos) break;
    from = end + 1;
  }
  for (const ImportedEntity& e : mif_text_entities(lines, 0.017453292f)) {
    FUZZ_CHECK(e.ints.size() <= 511 && e.reals.size() <= 1023);
    for (const float r : e.reals) FUZZ_CHECK(std::isfinite(r));
    if (e.type == TYPE_2D_STRING) {
      FUZZ_CHECK(e.subtype == 2 && e.ints.size() == 1);
      const std::int32_t n = e.ints[0];
      FUZZ_CHECK(n >= 2 && n <= static_cast<std::int32_t>(MIF_STRING_POINTS_MOST));
      FUZZ_CHECK(e.reals.size() == 3u + 2u * static_cast<std::size_t>(n) + 4u);
      FUZZ_CHECK(e.reals[1] == static_cast<float>(n));
    } else {
      FUZZ_CHECK(e.type == TYPE_NOTE && e.subtype == 0);
      FUZZ_CHECK(e.ints.size() == 7 && e.reals.size() == 13);
      FUZZ_CHECK(e.ints[1] >= 0 && e.ints[1] <= 20);
      FUZZ_CHECK((e.ints[0] >> 10) >= 0 && (e.ints[0] >> 10) <= 2);
    }
  }
  return 0;
}
