// Fuzz target: the colour map (".clr") file. Each input is read as the file's
// text; a file read without an error is applied and written back by the
// program's own writer, and that text must read back to the same colours.
#include <string>

#include "engine/modals/system_modals.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzzing::bytes_of(data, size);
  const ColourMapFile file = parse_colour_map_text(text);
  FUZZ_CHECK(file.lines.size() <= 16);
  if (!file.error.empty()) {
    // One message line, and nothing to apply.
    FUZZ_CHECK(file.error.size() <= 40);
    FUZZ_CHECK(file.lines.empty());
    return 0;
  }
  FUZZ_CHECK(!file.lines.empty());
  for (const ColourMapLine& line : file.lines) {
    FUZZ_CHECK(line.rgb >= 0 && line.rgb <= 0xFFFFFF);
    FUZZ_CHECK(line.name.size() <= 24);
  }
  apply_colour_map(file);
  const ColourMapFile again = parse_colour_map_text(colour_map_file_text());
  FUZZ_CHECK(again.error.empty());
  FUZZ_CHECK(again.lines.size() == 16);
  for (std::size_t k = 0; k < file.lines.size(); ++k) {
    FUZZ_CHECK(again.lines[k].rgb == file.lines[k].rgb);
    if (!file.lines[k].name.empty()) FUZZ_CHECK(again.lines[k].name == file.lines[k].name);
  }
  return 0;
}
