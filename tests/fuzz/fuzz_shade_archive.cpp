// Fuzz target: shading archives as the shading module retrieves them. A file
// is read or refused with a reason; what is read never holds more points
// than the file has words, and what it writes reads back to the same bytes.
#include <string>

#include "shell/shade/shade_state.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ShadeState model;
  std::string error;
  const std::span<const std::uint8_t> bytes(data, size);
  if (!parse_shade_archive(bytes, model, error)) {
    FUZZ_CHECK(!error.empty());
    FUZZ_CHECK(model.objects.empty());
    return 0;
  }
  std::size_t points = 0;
  for (const ShadeObject& o : model.objects) {
    FUZZ_CHECK(o.per_row >= 2 && o.rows >= 2);
    FUZZ_CHECK(o.points.size() == 3 * static_cast<std::size_t>(o.per_row) * static_cast<std::size_t>(o.rows));
    FUZZ_CHECK(o.normals.size() == o.points.size());
    points += o.points.size() / 3;
  }
  FUZZ_CHECK(points * 24 <= size);
  // Read again from what it wrote, the model writes the same bytes.
  const std::vector<std::uint8_t> written = shade_archive_bytes(model);
  ShadeState again;
  FUZZ_CHECK(parse_shade_archive(written, again, error));
  FUZZ_CHECK(shade_archive_bytes(again) == written);
  return 0;
}
