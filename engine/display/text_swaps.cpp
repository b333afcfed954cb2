// Byte-reversal of the texts of a drawing written on a host of the other
// byte order: the entities' texts, the text listing and the level names.
#include "engine/display/text_swaps.h"

#include <cstdint>
#include <vector>

#include "engine/display/block_dspsta.h"
#include "engine/exec/text_utils.h"
#include "engine/geom/entity_layouts.h"
#include "engine/modals/block_attmod.h"
#include "engine/store/drawing_words.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

constexpr std::int32_t ENTRY_WORDS = 10;
constexpr std::int32_t FIRST_ENTRY_WORD = 3;

// The integer word k (1-based) of the entity made resident by eu04.
std::uint32_t& int_word(std::int32_t k) { return page_word(INT_KIND, ENTHDR.int_offset + k - 1); }

// Whether `id` names a valid entity; its data are then made resident.
bool resident_if_valid(std::int32_t id) {
  std::int32_t status = 1;
  check_entity_id_valid(id, status);
  if (status != 0) return false;
  eu04(id);
  return true;
}

void swap_chunk(std::int32_t id) {
  if (!resident_if_valid(id)) return;
  const std::int32_t words = ENTHDR.int_count;
  for (std::int32_t at = FIRST_ENTRY_WORD; at + ENTRY_WORDS - 1 <= words; at += ENTRY_WORDS) {
    const std::int32_t count = static_cast<std::int32_t>(int_word(at + 1));
    if (count < 1 || count > 32) continue;
    for (std::int32_t k = 0; k <= (count - 1) / 4; ++k) swap_word_bytes(int_word(at + 2 + k));
  }
  mark_page_changed(INT_KIND);
}

constexpr std::int32_t PAGE_WORDS = 512;
constexpr std::int32_t LIST_RECORD_WORDS = 10;

// Character words of a text of n characters.
std::int32_t char_words(std::int32_t n) { return n <= 0 ? 0 : (n - 1) / 4 + 1; }

// The characters of the text whose count word is page word `at`, when the
// whole text lies in the page; true when reversed.
bool swap_text_at(std::int32_t at) {
  if (at < 1 || at > PAGE_WORDS) return false;
  const std::int32_t words = char_words(static_cast<std::int32_t>(page_word(INT_KIND, at)));
  if (at + words > PAGE_WORDS) return false;
  for (std::int32_t k = 1; k <= words; ++k) swap_word_bytes(page_word(INT_KIND, at + k));
  return true;
}

// Where an entity type keeps its text's count word, as an offset from its
// first integer word; -1 for types without text.
std::int32_t count_word_offset(std::int32_t type, std::int32_t subtype) {
  switch (type) {
    case TYPE_PROPERTY: return 0;
    case TYPE_ATTRIBUTE: return subtype == 0 ? 0 : -1;
    case TYPE_LINEAR_DIMENSION:
    case TYPE_ORDINATE_DIMENSION:
    case TYPE_RUNNING_DIMENSION: return 4;
    case TYPE_RADIUS_DIMENSION:
    case TYPE_IGES_DRAFTING:
    case TYPE_LABEL: return 2;
    case TYPE_TOLERANCE_FRAME: return subtype == 1 || subtype == 2 ? 2 : -1;
    case TYPE_DIAMETER_DIMENSION:
    case TYPE_ANGULAR_DIMENSION: return 3;
    case TYPE_NOTE: return 1;
    default: return -1;
  }
}

// A text list (type 17): after the header text and two more words, a record
// count, then records of a count word, its characters and two more words.
// Records past the page's end are left.
void swap_text_list_records(std::int32_t c0) {
  std::int32_t at = c0 + char_words(static_cast<std::int32_t>(page_word(INT_KIND, c0))) + 3;
  if (at < 1 || at > PAGE_WORDS) return;
  const std::int32_t records = static_cast<std::int32_t>(page_word(INT_KIND, at));
  ++at;
  for (std::int32_t r = 0; r < records && at <= PAGE_WORDS; ++r) {
    const std::int32_t words = char_words(static_cast<std::int32_t>(page_word(INT_KIND, at)));
    if (!swap_text_at(at)) return;
    at += words + 3;
  }
}

// The record texts of a member of the text listing: a record count at its
// first integer word, records of LIST_RECORD_WORDS from its fourth.
void swap_listed_records(std::int32_t member) {
  if (!resident_if_valid(member)) return;
  const std::int32_t first = ENTHDR.int_offset;
  if (first < 1 || first > PAGE_WORDS) return;
  const std::int32_t records = static_cast<std::int32_t>(page_word(INT_KIND, first));
  for (std::int32_t r = 0; r < records; ++r)
    if (!swap_text_at(first + 3 + r * LIST_RECORD_WORDS)) break;
  mark_page_changed(INT_KIND);
}

// Every id an owner entity lists, its integer word 1 the count and the ids
// from word 2, to `each`; the owner's data are made resident again before
// each id is read. Nothing when the owner's id is not valid.
void for_each_listed_id(std::int32_t owner, void (*each)(std::int32_t)) {
  if (!resident_if_valid(owner)) return;
  const std::int32_t words = ENTHDR.int_count;
  const std::int32_t listed = words >= 1 ? static_cast<std::int32_t>(int_word(1)) : 0;
  for (std::int32_t k = 1; k <= listed && k + 1 <= words; ++k) {
    eu04(owner);
    each(static_cast<std::int32_t>(int_word(k + 1)));
  }
}

}  // namespace

void swap_text_words(std::int32_t count, std::uint32_t* words) {
  for (std::int32_t k = 0; k < count * LIST_RECORD_WORDS; ++k) swap_word_bytes(words[k]);
}

void repair_entity_text_byte_order(std::int32_t id) {
  std::int32_t status = 1;
  check_entity_id_valid(id, status);
  if (status != 0) return;
  eu02(id);
  if (ENTHDR.flag_22 != 0) return;
  const std::int32_t offset = count_word_offset(ENTHDR.entity_type, ENTHDR.subtype);
  if (offset < 0) return;
  eu04(id);
  const std::int32_t first = ENTHDR.int_offset;
  if (first < 1 || first > PAGE_WORDS) return;
  if (ENTHDR.entity_type == TYPE_ATTRIBUTE) swap_text_list_records(first);
  if (ENTHDR.entity_type == TYPE_TOLERANCE_FRAME && ENTHDR.subtype == 2) {
    // Two words of each of three 3-word groups carry characters too.
    for (std::int32_t g = 0; g < 3; ++g)
      for (std::int32_t k = 0; k < 2; ++k)
        if (first + 8 + 3 * g + k <= PAGE_WORDS) swap_word_bytes(page_word(INT_KIND, first + 8 + 3 * g + k));
  }
  if (first >= 2 && swap_text_at(first + offset)) mark_page_changed(INT_KIND);
}

void repair_all_text_byte_order() {
  // Every live entity: blanked and hidden texts were reversed by the read too.
  const std::int32_t walk_all = DSPSTA.walk_all;
  DSPSTA.walk_all = 1;
  std::vector<std::int32_t> ids;
  std::int32_t id = 0;
  for (eu01(id); id > 0; eu01(id)) ids.push_back(id);
  DSPSTA.walk_all = walk_all;
  for (const std::int32_t each : ids) repair_entity_text_byte_order(each);
}

void repair_list_text_byte_order() { for_each_listed_id(ATTMOD.text_list_entity, swap_listed_records); }

void swap_level_name_texts() { for_each_listed_id(CMDSTA.level_names_entity, swap_chunk); }
