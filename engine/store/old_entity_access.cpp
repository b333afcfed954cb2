// Walks, header unpacking and packing and data access for 6-word header pages.
#include "engine/store/old_entity_access.h"

#include "engine/exec/engine_main.h"
#include "engine/store/db_error.h"
#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

std::int32_t as_int(std::uint32_t w) { return static_cast<std::int32_t>(w); }
std::uint32_t as_word(std::int32_t v) { return static_cast<std::uint32_t>(v); }
// Reduces any nonzero value to 1, which flag_20 needs: unpacking gives it as 0 or 16.
std::uint32_t bit(std::int32_t v) { return v != 0 ? 1u : 0u; }

// Of the old w5, the data-id high bits and bits 16, 18 and 19 survive a pack.
constexpr std::uint32_t KEPT_W5_BITS = 0xFF0D0000u;

}  // namespace

// A 20-bit id: the low 16 bits are the lower half of word 1 and the high 4 are bits 28-31 of word
// 5. A lower half of 0x0401 with 2 in those bits gives 0x20401.
std::int32_t old_header_int_data_id(const std::uint32_t* w) {
  return as_int((w[1] & 0xFFFFu) | ((w[5] >> 12) & 0xF0000u));
}

// Built in the same way from the upper half of word 1 and bits 24-27 of word 5.
std::int32_t old_header_real_data_id(const std::uint32_t* w) { return as_int((w[1] >> 16) | ((w[5] >> 8) & 0xF0000u)); }

// The low 16 bits come from word 2 and the high 4 from bits 20-23 of word 5.
std::int32_t old_header_view_id(const std::uint32_t* w) { return as_int((w[2] & 0xFFFFu) | ((w[5] >> 4) & 0xF0000u)); }

void unpack_old_header_copy(const std::uint32_t* w) {
  ENTHDR.entity_type = as_int(w[0] & 255u);
  ENTHDR.subtype = as_int((w[0] >> 8) & 127u);
  // A header copy says nothing here about where the data lie; read_old_entity fills in both
  // offsets once the pages are loaded.
  ENTHDR.int_offset = 0;
  ENTHDR.real_offset = 0;
  ENTHDR.view = old_header_view_id(w);
  ENTHDR.int_count = as_int(w[3] & 511u);
  ENTHDR.field_w3_10 = as_int((w[3] >> 10) & 31u);
  ENTHDR.real_count = as_int((w[3] >> 16) & 1023u);
  ENTHDR.field_w3_26 = as_int(w[3] >> 26);
  // The upper half of word 0 holds the low 16 bits and the top two bits of word 2 the rest: number
  // 70000 is stored as 0x1170 with 1 in word 2.
  ENTHDR.seq_no = as_int((w[0] >> 16) | ((w[2] >> 14) & 0x30000u));
  // 18 bits always have a word in the table.
  ENTHDR.seq_word = sequence_table[ENTHDR.seq_no];
  ENTHDR.selected = as_int((w[2] >> 16) & 1u);
  ENTHDR.flag_17 = as_int((w[2] >> 17) & 1u);
  ENTHDR.flag_18 = as_int((w[2] >> 18) & 1u);
  ENTHDR.flag_19 = as_int((w[2] >> 19) & 1u);
  ENTHDR.flag_20 = as_int((w[2] >> 20) & 1u) * 16;
  ENTHDR.flag_21 = as_int((w[2] >> 21) & 1u);
  ENTHDR.flag_22 = as_int((w[2] >> 22) & 1u);
  ENTHDR.flag_23 = as_int((w[2] >> 23) & 1u);
  ENTHDR.field_24_25 = as_int((w[2] >> 24) & 3u);
  // Only bits 26-29 belong to this field; bits 30 and 31 are the high bits of the sequence number.
  ENTHDR.field_26_31 = as_int((w[2] >> 26) & 15u);
  // The level is split into a low six-bit part and a high four-bit part: level 130 is 2 * 64 + 2.
  ENTHDR.level = as_int(((w[4] >> 26) & 15u) * 64 + ((w[4] >> 10) & 63u));
  // The four pen bits lie in three words: bits 0 and 1 on top of word 4, bit 2 in bit 8 of word 5,
  // and bit 3 in bit 15 of word 0, just above the subtype.
  ENTHDR.pen = as_int((w[4] >> 30) | ((w[5] >> 6) & 4u) | ((w[0] >> 12) & 8u));
  ENTHDR.colour = as_int(w[5] & 63u);
  ENTHDR.weight = as_int((w[5] >> 9) & 255u);
  ENTHDR.flag_w5_17 = as_int((w[5] >> 17) & 1u);
  ENTHDR.field_w4_a = as_int((w[4] & 1023u) | ((w[5] >> 8) & 1024u));
  ENTHDR.field_w4_b = as_int(((w[4] >> 16) & 1023u) | ((w[5] >> 9) & 1024u));
}

// Packs ENTHDR over an existing record: word 1 is not written and word 5 is partly kept, so w must
// already hold the entity's old header.
void pack_old_header_copy(std::uint32_t* w) {
  const std::uint32_t seq = as_word(ENTHDR.seq_no);
  const std::uint32_t pen = as_word(ENTHDR.pen);
  const std::uint32_t level = as_word(ENTHDR.level);
  const std::uint32_t a = as_word(ENTHDR.field_w4_a);
  const std::uint32_t b = as_word(ENTHDR.field_w4_b);
  const std::uint32_t view = as_word(ENTHDR.view);
  w[0] =
      ((as_word(ENTHDR.subtype) & 127u) << 8) | (as_word(ENTHDR.entity_type) & 255u) | ((pen & 8u) << 12) | (seq << 16);
  if (has_table_word(ENTHDR.seq_no)) set_sequence_word(ENTHDR.seq_no, ENTHDR.seq_word);
  // The counts are cut to their fields, 9 bits for integers and 10 for reals: 511 integer words
  // fit, while 512 would be stored as 0.
  w[3] = (((as_word(ENTHDR.field_w3_26) << 10) | (as_word(ENTHDR.real_count) & 1023u)) << 16) |
         ((as_word(ENTHDR.field_w3_10) & 31u) << 10) | (as_word(ENTHDR.int_count) & 511u);
  const std::uint32_t flags = bit(ENTHDR.selected) | bit(ENTHDR.flag_17) << 1 | bit(ENTHDR.flag_18) << 2 |
                              bit(ENTHDR.flag_19) << 3 | bit(ENTHDR.flag_20) << 4 | bit(ENTHDR.flag_21) << 5 |
                              bit(ENTHDR.flag_22) << 6 | bit(ENTHDR.flag_23) << 7;
  w[2] = ((flags | (as_word(ENTHDR.field_24_25) & 3u) << 8 | (as_word(ENTHDR.field_26_31) & 15u) << 10) << 16) |
         (view & 0xFFFFu) | (((seq >> 16) & 3u) << 30);
  w[4] = ((((level >> 6) & 15u) | (pen << 4)) << 26) | ((b & 1023u) << 16) | ((level & 63u) << 10) | (a & 1023u);
  // Bits 24-31 must survive because they are the high parts of the data ids whose low parts stay
  // in word 1.
  w[5] = (w[5] & KEPT_W5_BITS) | ((pen & 4u) << 6) | (as_word(ENTHDR.colour) & 63u) | (((view >> 16) & 15u) << 20) |
         ((as_word(ENTHDR.weight) & 255u) << 9) | ((a & 1024u) << 8) | ((b & 1024u) << 9) |
         ((as_word(ENTHDR.flag_w5_17) & 1u) << 17);
}

std::uint32_t* old_header_slot(std::int32_t id) {
  load_entity_page(HEADER_KIND, id);
  const std::int32_t offset = id_offset(id);
  // All six words must lie inside the page; otherwise a database error is raised before any word
  // is touched.
  if (offset < 1 || offset + OLD_HEADER_WORDS - 1 > page_size(HEADER_KIND)) raise_db_error(DB_ERROR_PAGE_LOAD);
  // The pointer leads into the resident page, so fetch it again after other pages are loaded, and
  // mark the page changed after writing through it.
  return &page_word(HEADER_KIND, offset);
}

void walk_old_entities_backward(std::int32_t& id) { walk_header_entries(id, -1, OLD_HEADER_WORDS); }

void walk_old_entities_forward(std::int32_t& id) { walk_header_entries(id, 1, OLD_HEADER_WORDS); }

void unpack_old_header(std::int32_t id) {
  if (id < 1) return;
  unpack_old_header_copy(old_header_slot(id));
}

void pack_old_header(std::int32_t id) {
  if (id < 1) return;
  // The words are changed in the resident page, and marking the page is what records that it
  // differs from its stored block.
  pack_old_header_copy(old_header_slot(id));
  mark_page_changed(HEADER_KIND);
}

void make_old_pages_resident(std::int32_t kind, std::int32_t id) {
  if (id < 1) return;
  // A kind from 1 to PAGE_KINDS loads that one page for an id of the same kind. A larger kind
  // takes id as a header id and loads the entity's integer, real and view pages too; a kind below
  // 1 does nothing.
  if (kind >= 1 && kind <= PAGE_KINDS) {
    load_entity_page(kind, id);
    return;
  }
  if (kind <= PAGE_KINDS) return;
  std::uint32_t* w = old_header_slot(id);
  const auto w5 = static_cast<std::int32_t>(w[5]);
  // An empty mark in word 5 would be read as high id bits below, so it is cleared before the three
  // ids are formed.
  if (w5 == EMPTY_HEADER_WORD || w5 == EMPTY_MARK) {
    w[5] = 0;
    mark_page_changed(HEADER_KIND);
  }
  // All three ids are taken from the header before the first data page is loaded.
  const std::int32_t int_id = old_header_int_data_id(w);
  const std::int32_t real_id = old_header_real_data_id(w);
  const std::int32_t view_id = old_header_view_id(w);
  load_entity_page(INT_KIND, int_id);
  load_entity_page(REAL_KIND, real_id);
  load_entity_page(VIEW_KIND, view_id);
}

void read_old_entity(std::int32_t id) {
  if (id < 1) return;
  unpack_old_header(id);
  make_old_pages_resident(6, id);
  // The header is fetched again because other pages were loaded since it was unpacked.
  const std::uint32_t* w = old_header_slot(id);
  // The low ten bits of a data id are its offset in the page: a lower half of 0x0405 gives offset
  // 5. This must follow the unpacking, which sets both offsets to 0.
  ENTHDR.int_offset = as_int(w[1] & 1023u);
  ENTHDR.real_offset = as_int((w[1] >> 16) & 1023u);
}
