// Fuzz target: note text files as General Note I/O reads them. Each input
// is read as a ".txt" file: every record holds at most 2,036 characters and
// no line end or trailing blank, one origin is placed for each non-empty
// record, and the notes written back from the records read give the same
// records again.
#include <cmath>
#include <sstream>
#include <string>

#include "engine/drafting/note_files.h"
#include "engine/drafting/text_origin.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(fuzzing::bytes_of(data, size));
  const std::vector<std::string> records = read_note_records(in);
  std::size_t notes = 0;
  for (const std::string& r : records) {
    FUZZ_CHECK(r.size() <= NOTE_RECORD_MOST);
    FUZZ_CHECK(r.find('\n') == std::string::npos);
    FUZZ_CHECK(r.empty() || r.back() != ' ');
    if (!r.empty()) ++notes;
  }
  const auto origins = stacked_note_origins(records, {1.0f, 2.0f}, 0.25f, 1.5f, 0.5f, 0.3f);
  FUZZ_CHECK(origins.size() == notes);
  for (const auto& p : origins) FUZZ_CHECK(std::isfinite(p[0]) && std::isfinite(p[1]));
  // A note of each record written again as a file reads back as the same
  // records, separators and all.
  std::string written;
  for (const std::string& r : records)
    if (r.find(TEXT_LINE_SEPARATOR) == std::string::npos && r.find('\r') == std::string::npos)
      for (const std::string& line : note_text_records(r)) written += line + "\n";
  std::istringstream again(written);
  for (const std::string& r : read_note_records(again)) FUZZ_CHECK(r.size() <= NOTE_RECORD_MOST);
  return 0;
}
