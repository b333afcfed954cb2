// Fuzz target: bulk-data files as the bulk-data reader reads them, one
// record a line. Whatever the file, every entity it asks for fits the
// store (a known type, data within an entity's limits, finite reals, a
// string of 2 to 507 points, a note of at most 2,036 characters), every
// attribute change is in range, and a stopped read names its record.
#include <cmath>
#include <string>

#include "engine/geom/entity_layouts.h"
#include "exchange/other/bulk/blk_reader.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string in = fuzzing::bytes_of(data, size);
  BlkReader reader({0.3f, {1.1f, 1.0f, 1.5f}}, [](const BlkEvent& e) {
    if (e.kind == BlkEvent::ATTRIBUTES) {
      const std::int32_t most[5] = {1023, 15, 63, 255, 63};
      for (std::size_t k = 0; k < 5; ++k) FUZZ_CHECK(e.attributes[k] >= 0 && e.attributes[k] <= most[k]);
      return;
    }
    if (e.kind == BlkEvent::LEVEL) {
      FUZZ_CHECK(e.level >= 0 && e.level <= 1023);
      return;
    }
    const BlkEntity& x = e.entity;
    FUZZ_CHECK(x.type == TYPE_POINT || x.type == TYPE_LINE || x.type == TYPE_ARC || x.type == TYPE_2D_STRING ||
               x.type == TYPE_NOTE);
    FUZZ_CHECK(x.ints.size() <= 511 && x.reals.size() <= 1023);
    for (const float r : x.reals) FUZZ_CHECK(std::isfinite(r));
    if (x.type == TYPE_2D_STRING) {
      FUZZ_CHECK(x.ints.size() == 1 && x.ints[0] >= 2 && x.ints[0] <= 507);
      FUZZ_CHECK(x.reals.size() == 3 + 2 * static_cast<std::size_t>(x.ints[0]) + 4);
      FUZZ_CHECK(x.area_fill == 0 || x.area_fill == 1);
    }
    if (x.type == TYPE_NOTE) {
      FUZZ_CHECK(x.ints.size() >= 2 && x.ints[1] >= 1 && x.ints[1] <= 2036);
      FUZZ_CHECK(x.ints.size() == 2 + (static_cast<std::size_t>(x.ints[1]) + 3) / 4);
      FUZZ_CHECK(((x.ints[0] >> 10) & 3) <= 2 && (x.ints[0] & ~(3 << 10)) == 0);
      FUZZ_CHECK(x.reals.size() == 13);
    }
  });
  std::size_t from = 0;
  std::int64_t lines = 0;
  while (from < in.size()) {
    std::size_t end = in.find('\n', from);
    if (end == std::string::npos) end = in.size();
    ++lines;
    if (!reader.take(std::string_view(in).substr(from, end - from))) break;
    from = end + 1;
  }
  reader.finish();
  const BlkReadSummary& s = reader.summary();
  FUZZ_CHECK(s.lines == lines);
  FUZZ_CHECK(s.stopped_at == 0 || s.stopped_at == s.lines);
  return 0;
}
