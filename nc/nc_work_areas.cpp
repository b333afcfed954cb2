// The NC path store's work-file areas and the block streams over them.
#include "nc/nc_work_areas.h"

#include <algorithm>

#include "engine/store/saved_state.h"
#include "engine/store/word_streams.h"
#include "engine/store/work_file.h"
#include "engine/store/work_file_layout.h"

namespace {

// `words` passed through the block stream `stream` (the write or the read
// one) from `block_offset` blocks into `area`, a block at a time: the stream
// takes a word count, not a size; then closed when `close` (a write).
template <class Stream, class Word>
void stream_nc_area(Stream stream, NcArea area, std::int32_t block_offset, std::span<Word> words, bool close) {
  std::int32_t buffer[BLOCK_WORDS] = {};
  buffer[0] = BLOCK_WORDS;
  std::int32_t block = nc_area_first_block(area) + std::max(block_offset, 0);
  stream(0, block, buffer, nullptr);
  for (std::size_t at = 0; at < words.size(); at += BLOCK_WORDS) {
    std::int32_t n = static_cast<std::int32_t>(std::min<std::size_t>(BLOCK_WORDS, words.size() - at));
    stream(1, n, buffer, words.data() + at);
  }
  if (close) {
    std::int32_t total = 0;
    stream(2, total, buffer, nullptr);
  }
}

}  // namespace

std::int32_t nc_area_first_block(NcArea area) { return CMDSTA.work_area_start[area]; }

std::int64_t nc_area_words(NcArea area) {
  return std::int64_t{std::max(work_file_areas.blocks[SCRATCH_AREA_1 + static_cast<int>(area)], 0)} * BLOCK_WORDS;
}

bool page_area_holds_edit_buffers() {
  const std::int64_t end = std::int64_t{CL_EDIT_BUFFER_BLOCKS[3]} * BLOCK_WORDS + CL_EDIT_BUFFER_WORDS;
  return nc_area_words(NC_PAGE_AREA) >= end;
}

bool write_nc_area(NcArea area, std::span<const float> words, std::int32_t block_offset) {
  const std::int64_t start = std::int64_t{std::max(block_offset, 0)} * BLOCK_WORDS;
  if (start + static_cast<std::int64_t>(words.size()) > nc_area_words(area)) return false;
  stream_nc_area(write_block_stream, area, block_offset, words, true);
  return true;
}

std::vector<float> read_nc_area(NcArea area, std::int64_t n, std::int32_t block_offset) {
  const std::int64_t start = std::int64_t{std::max(block_offset, 0)} * BLOCK_WORDS;
  const std::int64_t held = std::clamp<std::int64_t>(n, 0, std::max<std::int64_t>(nc_area_words(area) - start, 0));
  std::vector<float> out(static_cast<std::size_t>(held));
  if (out.empty()) return out;
  stream_nc_area(read_block_stream, area, block_offset, std::span<float>(out), false);
  return out;
}
