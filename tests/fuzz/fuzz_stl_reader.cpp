// Fuzz target: ASCII STL files as the STL import reads them. A file is
// either refused whole, with a message that fits the message line, or
// gives facets of twelve finite reals.
#include <cmath>
#include <string>

#include "exchange/other/stl/stl_import.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string in = fuzzing::bytes_of(data, size);
  StlReader reader;
  std::size_t from = 0;
  while (from < in.size()) {
    std::size_t end = in.find('\n', from);
    if (end == std::string::npos) end = in.size();
    if (!reader.take(std::string_view(in).substr(from, end - from))) break;
    from = end + 1;
  }
  std::string message;
  const auto facets = reader.finish(message);
  FUZZ_CHECK(facets.has_value() == message.empty());
  FUZZ_CHECK(message.size() <= 36);
  if (facets) {
    FUZZ_CHECK(!facets->empty());
    for (const StlFacet& f : *facets)
      for (const float r : f) FUZZ_CHECK(std::isfinite(r));
  }
  return 0;
}
