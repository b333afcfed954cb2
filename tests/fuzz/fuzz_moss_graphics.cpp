// Fuzz target: MOSS graphics files as the MOSS interface reads them, the
// input's lines the file's cards. Every entity made fits the store: a line,
// an arc, a 2-D string, a note, a boundary point record or a crosshatch,
// with data words within an entity's limits and as its layout counts them,
// and finite reals; every log line has its "Line" prefix.
#include <cmath>
#include <string>

#include "engine/drafting/annotation_builders.h"
#include "exchange/other/moss/moss_graphics_reader.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MossGraphicsTables tables;
  MossGraphicsHooks hooks;
  for (std::size_t k = 0; k < hooks.palette.size(); ++k) hooks.palette[k] = static_cast<std::int32_t>(k * 0x090909);
  std::int32_t weights = 0;
  hooks.weight_for_thickness = [&](float) {
    if (weights >= 100) return MossWeight{2 * 100 + 6, true};
    return MossWeight{2 * ++weights + 6, false};
  };
  std::int32_t id = 0;
  hooks.make = [&](const MossGraphicsEntity& m) {
    const ImportedEntity& e = m.entity;
    FUZZ_CHECK(e.reals.size() <= 1023 && e.ints.size() <= 511);
    for (const float r : e.reals) FUZZ_CHECK(std::isfinite(r));
    switch (e.type) {
      case 2: FUZZ_CHECK(e.ints.empty() && e.reals.size() == 8); break;
      case 3: FUZZ_CHECK(e.ints.empty() && e.reals.size() == 6 && e.reals[5] > 0.0f); break;
      case 8:
        FUZZ_CHECK(e.ints.size() == 1 && e.ints[0] >= 2 && e.ints[0] <= 501);
        FUZZ_CHECK(e.reals.size() == 3 + 2 * static_cast<std::size_t>(e.ints[0]) + (e.subtype == 2 ? 4 : 0));
        break;
      case 14: FUZZ_CHECK(e.ints.size() == 3 && e.reals.size() == 1 + 2 * static_cast<std::size_t>(e.ints[1])); break;
      case 37:
        FUZZ_CHECK(e.ints.size() >= 2 && e.ints[1] >= 0 && e.ints[1] <= NOTE_MOST_CHARS);
        FUZZ_CHECK(e.ints.size() == static_cast<std::size_t>(2 + (e.ints[1] + 3) / 4));
        FUZZ_CHECK(e.reals.size() == 13);
        break;
      case 39:
        FUZZ_CHECK(!e.ints.empty() && e.ints[0] >= 1 && e.ints[0] <= 10);
        FUZZ_CHECK(e.ints.size() == 1 + static_cast<std::size_t>(e.ints[0]) && e.reals.size() == 7);
        break;
      default: FUZZ_CHECK(false);
    }
    return ++id;
  };
  hooks.log = [](std::int32_t line, std::string_view text) {
    FUZZ_CHECK(moss_log_line(line, text).starts_with("Line"));
  };
  (void)read_moss_graphics_cards(fuzzing::line_records(fuzzing::bytes_of(data, size)), 100, tables, hooks);
  return 0;
}
