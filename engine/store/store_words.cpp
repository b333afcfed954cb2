/*
 * Hands out words by 1-based number, taking one off to index the static arrays. Accessors
 * returning references or pointers expose the storage itself, so a caller's write is seen by the
 * next reader; masks and capacities come back by value. No index is range-checked, so callers must
 * keep to the header's ranges.
 */
#include "engine/store/store_words.h"

#include "engine/exec/block_cmdsta.h"
#include "engine/store/block_adcom.h"
#include "engine/store/block_adcom1.h"
#include "engine/store/block_strids.h"

namespace {
std::int32_t work_area_starts[4];
std::int32_t display_modes[4];
std::int32_t directory[DIRECTORY_WORDS];
std::uint32_t header_page[1024];
std::uint32_t int_page[512];
std::uint32_t real_page[1024];
std::uint32_t view_page[256];
std::uint32_t kind5_page[128];
std::int32_t dirty[5];
constexpr std::uint32_t masks[35] = {
    0x000000ff, 0x0000ff00, 0x00ff0000, 0xff000000, 0xffc00000, 0xfff3ffff, 0x000f0000,
    0xffffffff, 0xfffc7fff, 0xfffffffe, 0xfffffcff, 0xfffffdff, 0xffffff8f, 0xffffffbf,
    0x00460000, 0x00000100, 0xff0f0000, 0xff0d0000, 0xfffdffff, 0x00020000, 0x00030000,
    0xffffcfff, 0xfffeffff, 0x0000ffff, 0x3fffffff, 0x000fffff, 0x00ffffff, 0xffff0000,
    0xffffff00, 0x000c0000, 0x15fe051a, 0xfffffffc, 0xffffff7f, 0xff7ffd00, 0xfbfffd00};
std::int32_t stream_word = -1;
}  // namespace

std::int32_t& work_area_start(int k) { return work_area_starts[k - 1]; }
// Word 1 is the field in CMDSTA itself, so both ways of reaching it agree; words 2-4 live here.
std::int32_t& display_mode_word(int k) { return k == 1 ? CMDSTA.display_mode : display_modes[k - 1]; }

// Words 18-24 are the named ADCOM1 fields, so a write by number also changes the field; k = 25 is
// directory[24] again.
std::int32_t& directory_word_unchecked(std::int32_t k) {
  switch (k) {
    case 18: return ADCOM1.first_cache_block;
    case 19: return ADCOM1.block_limit;
    case 20: return ADCOM1.next_free_block;
    case 21: return ADCOM1.offset_mask;
    case 22: return ADCOM1.page_shift;
    case 23: return ADCOM1.row_width;
    case 24: return ADCOM1.db_error;
    default: return directory[k - 1];
  }
}

std::uint32_t* page_buffer(std::int32_t kind) {
  switch (kind) {
    case 1: return header_page;
    case 2: return int_page;
    case 3: return real_page;
    case 4: return view_page;
    default: return kind5_page;
  }
}

// The kind must be 1-5: kind 2 reads sizes[1], 512 words, matching int_page.
std::int32_t page_capacity(std::int32_t kind) {
  constexpr std::int32_t sizes[5] = {1024, 512, 1024, 256, 128};
  return sizes[kind - 1];
}

std::int32_t& page_dirty(std::int32_t kind) { return dirty[kind - 1]; }

std::uint32_t bit_mask(int k) { return masks[k - 1]; }

std::int32_t& drawing_stream_word() { return stream_word; }
