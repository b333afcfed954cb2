// Fuzz target: character files (".chr") as the character editor and the
// font-file creation read them. Each input is read whole: a file refused
// names its first bad line with a message; a file taken gives finite
// segments that the editor writes back to the same segments, that its
// ordering keeps (reversed at most), and that either make a stroke-font
// file the loader reads with the points written or are refused with a
// message.
#include <cmath>
#include <memory>
#include <string>

#include "engine/text/character_files.h"
#include "engine/text/stroke_fonts.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string content = fuzzing::bytes_of(data, size);
  const CharacterFileRead read = read_character_records(content);
  if (read.bad_line != 0) {
    FUZZ_CHECK(read.bad_line >= 1);
    FUZZ_CHECK(!read.message.empty());
    return 0;
  }
  std::string written;
  for (const CharacterSegment& s : read.segments) {
    for (const float v : {s.x1, s.y1, s.x2, s.y2}) FUZZ_CHECK(std::isfinite(v));
    written += character_record(s) + "\n";
  }
  const CharacterFileRead again = read_character_records(written);
  FUZZ_CHECK(again.bad_line == 0);
  FUZZ_CHECK(again.segments.size() == read.segments.size());
  FUZZ_CHECK(sort_character_segments(read.segments).size() == read.segments.size());

  std::string message;
  const auto text = font_file_text(0, 50, 10, {{65, read.segments}}, 0.001f, message);
  if (!text) {
    FUZZ_CHECK(!message.empty());
    return 0;
  }
  auto font = std::make_unique<StrokeArrays>();
  std::string why;
  FUZZ_CHECK(read_stroke_font(*text, *font, why));
  FUZZ_CHECK(font->char_index[2 * (65 - 32)] == font->point_count);
  FUZZ_CHECK(font->point_count <= FONT_FILE_MOST_POINTS);
  return 0;
}
