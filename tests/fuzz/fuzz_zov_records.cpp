// Fuzz target: the records of .zov files. Each input is taken as the file's
// words (most significant byte first) and walked record by record to an end
// word: every record decodes without reading past its payload, and a record
// that decodes encodes to a record that decodes and encodes the same again.
#include <string>
#include <vector>

#include "addon/zov_format.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint32_t> words(size / 4);
  for (std::size_t i = 0; i < words.size(); ++i)
    words[i] = (std::uint32_t{data[4 * i]} << 24) | (std::uint32_t{data[4 * i + 1]} << 16) |
               (std::uint32_t{data[4 * i + 2]} << 8) | std::uint32_t{data[4 * i + 3]};
  std::size_t k = 0;
  while (k < words.size() && !zov_word_ends_walk(words[k])) {
    const std::optional<ZovRecordView> view = zov_record_at(words, k);
    if (!view) break;  // a record cut off by the end of the file
    FUZZ_CHECK(view->next > k && view->next <= words.size());
    ZovRecord record;
    if (decode_zov_record(view->opcode, view->payload, record)) {
      FUZZ_CHECK(record.opcode == view->opcode);
      std::vector<std::uint32_t> encoded;
      if (encode_zov_record(record, encoded)) {
        FUZZ_CHECK(!encoded.empty());
        FUZZ_CHECK(static_cast<std::size_t>(zov_word_count(encoded[0])) == encoded.size() - 1);
        ZovRecord again;
        FUZZ_CHECK(decode_zov_record(zov_opcode(encoded[0]), std::span(encoded).subspan(1), again));
        std::vector<std::uint32_t> twice;
        FUZZ_CHECK(encode_zov_record(again, twice));
        FUZZ_CHECK(twice == encoded);
      }
    }
    k = view->next;
  }
  return 0;
}
