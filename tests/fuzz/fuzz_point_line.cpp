// Fuzz target: Point Line 2D drawings as the Point Line input reads them. The
// input holds the index and the part files in index order, each after its
// length in two little-endian bytes. A drawing is either refused with a
// message and nothing to make, or every entity it gives fits the store: a
// known type, data words within an entity's limits, finite reals, and a level
// of one of its parts.
#include <cmath>
#include <string>
#include <vector>

#include "output/import/point_line_reader.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string in = fuzzing::bytes_of(data, size);
  std::vector<std::string> pieces;
  for (std::size_t at = 0; at + 2 <= in.size();) {
    const std::size_t n =
        static_cast<unsigned char>(in[at]) | static_cast<std::size_t>(static_cast<unsigned char>(in[at + 1])) << 8;
    at += 2;
    pieces.push_back(in.substr(at, n));
    at += std::min(n, in.size() - at);
  }
  if (pieces.empty()) pieces.push_back(in);
  std::size_t next = 1;
  PointLineSetting s;
  for (std::size_t k = 0; k < 15; ++k) s.palette[k] = {static_cast<std::int32_t>(17 * k), 0, 255};
  const PointLineDrawing d = read_point_line_drawing(
      pieces[0],
      [&](const std::string& name) -> std::optional<std::string> {
        FUZZ_CHECK(name.find('/') == std::string::npos && name.find("..") == std::string::npos);
        if (next >= pieces.size()) return std::nullopt;
        return pieces[next++];
      },
      s);
  FUZZ_CHECK(d.message.size() <= 36 && d.detail.size() <= 36);
  if (!d.message.empty()) {
    FUZZ_CHECK(d.entities.empty());
    return 0;
  }
  for (const PointLineEntity& e : d.entities) {
    const ImportedEntity& x = e.entity;
    FUZZ_CHECK(x.type == 2 || x.type == 3 || x.type == 8 || x.type == 37);
    FUZZ_CHECK(x.reals.size() <= 1023 && x.ints.size() <= 511);
    for (const float r : x.reals) FUZZ_CHECK(std::isfinite(r));
    FUZZ_CHECK(x.level >= 0 && static_cast<std::size_t>(x.level) < d.parts.size());
    FUZZ_CHECK(e.colour >= 0 && e.colour < 15 && x.pen >= 0 && x.pen <= 7);
  }
  return 0;
}
