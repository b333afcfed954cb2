// The NC path store's work-file areas and the block streams over them.
#include "nc/nc_work_areas.h"

#include <algorithm>

#include "engine/store/saved_state.h"
#include "engine/store/word_streams.h"
#include "engine/store/work_file.h"
#include "engine/store/work_file_layout.h"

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
  std::int32_t buffer[BLOCK_WORDS] = {};
  buffer[0] = BLOCK_WORDS;
  std::int32_t block = nc_area_first_block(area) + std::max(block_offset, 0);
  write_block_stream(0, block, buffer, nullptr);
  // Appended a block at a time: the stream takes a word count, not a size.
  for (std::size_t at = 0; at < words.size(); at += BLOCK_WORDS) {
    std::int32_t n = static_cast<std::int32_t>(std::min<std::size_t>(BLOCK_WORDS, words.size() - at));
    write_block_stream(1, n, buffer, words.data() + at);
  }
  std::int32_t total = 0;
  write_block_stream(2, total, buffer, nullptr);
  return true;
}

std::vector<float> read_nc_area(NcArea area, std::int64_t n, std::int32_t block_offset) {
  const std::int64_t start = std::int64_t{std::max(block_offset, 0)} * BLOCK_WORDS;
  const std::int64_t held = std::clamp<std::int64_t>(n, 0, std::max<std::int64_t>(nc_area_words(area) - start, 0));
  std::vector<float> out(static_cast<std::size_t>(held));
  if (out.empty()) return out;
  std::int32_t buffer[BLOCK_WORDS] = {};
  buffer[0] = BLOCK_WORDS;
  std::int32_t block = nc_area_first_block(area) + std::max(block_offset, 0);
  read_block_stream(0, block, buffer, nullptr);
  for (std::size_t at = 0; at < out.size(); at += BLOCK_WORDS) {
    std::int32_t k = static_cast<std::int32_t>(std::min<std::size_t>(BLOCK_WORDS, out.size() - at));
    read_block_stream(1, k, buffer, out.data() + at);
  }
  return out;
}
