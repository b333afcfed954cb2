// Fuzz target: views files as the auxiliary view input reads them. Every
// view read holds twelve finite reals, and a view written again from them
// reads back as the same view.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/views/views_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(fuzzing::bytes_of(data, size));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const ViewsFileContents contents = parse_views_file(lines);
  FUZZ_CHECK(contents.views.size() <= lines.size() / 4);
  for (const auto& view : contents.views) {
    float record[12];
    for (std::size_t k = 0; k < 12; ++k) {
      FUZZ_CHECK(std::isfinite(view[k]));
      record[k] = view[k];
    }
    std::vector<std::string> again(4, std::string(VIEWS_FILE_HEADER));
    for (const std::string& l : views_file_view_lines(9, record)) again.push_back(l);
    const ViewsFileContents back = parse_views_file(again);
    FUZZ_CHECK(back.views.size() == 1 && !back.bad_line);
    // Eight digits keep a single-precision value to within a unit or so of
    // its last place.
    for (std::size_t k = 0; k < 12; ++k)
      FUZZ_CHECK(std::fabs(back.views[0][k] - view[k]) <= 1e-6f * std::fabs(view[k]) + 1e-37f);
  }
  return 0;
}
