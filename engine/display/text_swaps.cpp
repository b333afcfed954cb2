// Byte-reversal of the level names of a drawing written on a host of the
// other byte order.
#include "engine/display/text_swaps.h"

#include <cstdint>

#include "engine/exec/text_utils.h"
#include "engine/store/drawing_words.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

constexpr std::int32_t ENTRY_WORDS = 10;
constexpr std::int32_t FIRST_ENTRY_WORD = 3;

// The integer word k (1-based) of the entity made resident by eu04.
std::uint32_t& int_word(std::int32_t k) { return page_word(INT_KIND, ENTHDR.int_offset + k - 1); }

void swap_chunk(std::int32_t id) {
  std::int32_t status = 1;
  check_entity_id_valid(id, status);
  if (status != 0) return;
  eu04(id);
  const std::int32_t words = ENTHDR.int_count;
  for (std::int32_t at = FIRST_ENTRY_WORD; at + ENTRY_WORDS - 1 <= words; at += ENTRY_WORDS) {
    const std::int32_t count = static_cast<std::int32_t>(int_word(at + 1));
    if (count < 1 || count > 32) continue;
    for (std::int32_t k = 0; k <= (count - 1) / 4; ++k) swap_word_bytes(int_word(at + 2 + k));
  }
  mark_page_changed(INT_KIND);
}

}  // namespace

void swap_level_name_texts() {
  const std::int32_t master = drawing_words.level_names_entity;
  std::int32_t status = 1;
  check_entity_id_valid(master, status);
  if (status != 0) return;
  eu04(master);
  const std::int32_t words = ENTHDR.int_count;
  const std::int32_t chunks = words >= 1 ? static_cast<std::int32_t>(int_word(1)) : 0;
  for (std::int32_t k = 1; k <= chunks && k + 1 <= words; ++k) {
    eu04(master);
    swap_chunk(static_cast<std::int32_t>(int_word(k + 1)));
  }
}
