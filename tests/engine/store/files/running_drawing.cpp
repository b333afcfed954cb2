// The running drawing written out as a drawing file of either byte order.
#include "tests/engine/store/files/running_drawing.h"

#include <cstring>

#include "engine/exec/text_utils.h"
#include "engine/store/block_adcom1.h"
#include "engine/store/block_cache.h"
#include "engine/store/entity_pages.h"
#include "engine/store/retrieve_repair.h"
#include "engine/store/saved_state.h"

namespace fixtures {

namespace {

void swap_run(HeaderArea& h, int first, int count) {
  for (int w = first; w < first + count; ++w) swap_word_bytes(header_at(h, w));
}

}  // namespace

DrawingImage image_of_running_drawing(bool big_endian_writer) {
  for (std::int32_t kind = 1; kind <= PAGE_KINDS; ++kind)
    if (ADCOM.page_dirty[kind - 1] != 0) write_back_entity_page(kind);

  DrawingImage d;
  std::memcpy(d.entry.data(), VIEWST.drawing_name, 28);
  d.entry[entry_word::sheet - 1] = VIEWST.sheet_number;
  d.entry[entry_word::date - 1] = 17 + 32 * 5 + 512 * 2026;

  std::memcpy(&header_at(d.header, HEADER_STATE_FIRST_WORD), &saved_state, sizeof(SavedState));
  header_at(d.header, header_word::mark) = HEADER_MARK;
  const char release[5] = {4, 1, 0, 0, 0};
  header_at(d.header, header_word::release_chars) = char_word(release);
  header_at(d.header, header_word::release) = CURRENT_RELEASE;
  for (std::int32_t k = 1; k <= 512; ++k) header_at(d.header, header_word::directory_copy + k - 1) = directory_word(k);

  const std::int32_t overflow = directory_word(DIR_FIRST_FREE) - 513;
  const std::int32_t records = overflow > 0 ? (overflow + 127) / 128 : 0;
  d.overflow.assign(static_cast<std::size_t>(records) * 128, 0);
  for (std::size_t i = 0; i < d.overflow.size(); ++i) {
    const auto k = static_cast<std::int32_t>(513 + i);
    if (k <= DIRECTORY_WORDS) d.overflow[i] = directory_word(k);
  }
  const std::int32_t blocks = directory_word(DIR_NEXT_FREE_BLOCK);
  d.data.assign(static_cast<std::size_t>(blocks) * 128, 0);
  if (blocks > 0) read_work_blocks(directory_word(DIR_FIRST_CACHE_BLOCK), blocks * 128, d.data.data());
  d.entry[entry_word::block_total - 1] = HEADER_AREA_RECORDS + records + blocks;

  if (big_endian_writer) {
    for (int k = 0; k < 7; ++k) swap_word_bytes(d.entry[static_cast<std::size_t>(k)]);
    swap_run(d.header, header_word::mark, 2);
    swap_run(d.header, header_word::drawing_name, 7);
    swap_run(d.header, header_word::views_mark, 1);
    swap_run(d.header, header_word::weights_mark, 1);
    swap_run(d.header, header_word::colour_marks, 98);
    swap_run(d.header, header_word::prefix_text, 4);
    swap_run(d.header, header_word::suffix_text, 4);
    swap_run(d.header, header_word::variable_names, header_at(d.header, header_word::variable_count) - NO_VARIABLES);
  }
  return d;
}

}  // namespace fixtures
