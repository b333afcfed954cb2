// Fuzz target: post-processor statements as typed (the parser of the CL-file
// edit) and CL records as a damaged drawing may hold them (the CL writer).
// A parsed statement's record counts its own words and stays within its
// size; the text written for it reads back as the same record; any words
// taken as a record are written without reading past them.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "nc/clfile/cl_writer.h"
#include "nc/clfile/post_statements.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzzing::bytes_of(data, std::min<std::size_t>(size, 200));
  constexpr std::int32_t FIRST = 8;
  const PostStatement s = parse_post_statement(text, FIRST);
  FUZZ_CHECK(s.error == POST_OK || (s.record.empty() && s.values.empty()));
  if (s.error == POST_OK) {
    FUZZ_CHECK(s.record.size() >= 3 && s.record.size() <= POST_RECORD_WORDS);
    FUZZ_CHECK(s.record[0] == static_cast<std::int32_t>(s.record.size()));
    // The statement as the CL file writes it, its numbers at their indexes,
    // parsed again: the same record.
    std::vector<float> reals(FIRST - 1, 0.0f);
    reals.insert(reals.end(), s.values.begin(), s.values.end());
    const std::string line = cl_record_text(s.record, reals, 6);
    FUZZ_CHECK(line.compare(0, 6, "      ") == 0);
    // A text may hold a quote, a line past 80 characters cannot be typed,
    // and numbers past 1e20 are written with an exponent, which a typed
    // statement cannot hold; any other line reads back as the record.
    const bool quoted_text = std::find(text.begin(), text.end(), '\'') != text.end();
    bool exponent = false;
    for (std::size_t k = 1; k < line.size(); ++k)
      exponent = exponent || (line[k] == 'E' && line[k - 1] >= '0' && line[k - 1] <= '9');
    if (!quoted_text && !exponent && line.size() <= POST_LINE_CHARS) {
      const PostStatement again = parse_post_statement(line, FIRST);
      FUZZ_CHECK(again.error == POST_OK);
      FUZZ_CHECK(again.record == s.record);
    }
  }
  // The bytes as the words of a stored record and the path's reals.
  std::vector<std::int32_t> words(size / 4);
  if (!words.empty()) std::memcpy(words.data(), data, 4 * words.size());
  std::vector<float> reals(std::min<std::size_t>(size / 4, 16));
  if (!reals.empty()) std::memcpy(reals.data(), data, 4 * reals.size());
  const std::string line = cl_record_text(words, reals, 3);
  FUZZ_CHECK(line.empty() || line.compare(0, 6, "      ") == 0);
  return 0;
}
