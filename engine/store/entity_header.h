// Entity ids, the 7-word entity header and its unpacked copy ENTHDR.
//
// An id is (page << page shift) | offset, the page shift being directory word
// DIR_PAGE_SHIFT: the header page and the 1-based word of the entity's header
// word 0 in it. Data ids and view ids name runs in pages of their own kinds the
// same way, 24 bits wide.
#pragma once

#include <cstdint>

#include "engine/exec/block_bitmsk.h"
#include "engine/store/entity_pages.h"

// The empty mark of words never written: an integer in header, integer and
// kind-5 pages, the same number as a single-precision real in real and view
// pages.
constexpr std::int32_t EMPTY_MARK = -93900000;
constexpr std::uint32_t EMPTY_MARK_BITS = 0xFA673320u;
constexpr std::uint32_t EMPTY_REAL_BITS = 0xCCB3199Cu;
// A header word 5 of this value is also taken as empty.
constexpr std::int32_t EMPTY_HEADER_WORD = -939;

constexpr std::int32_t HEADER_ENTRY_WORDS = 7;
constexpr std::int32_t FIRST_ENTRY_OFFSET = 5;
// Header pages take entries while their next free offset is below this.
constexpr std::int32_t HEADER_SLOT_LIMIT = 1020;
// The sequence-number table has words for numbers 0 to this.
constexpr std::int32_t LAST_TABLED_SEQUENCE = 999999;
constexpr bool has_table_word(std::int32_t seq) { return seq >= 0 && seq <= LAST_TABLED_SEQUENCE; }

// Defined here: every page request splits an id.
inline std::int32_t make_id(std::int32_t page, std::int32_t offset) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(page) << directory_word(DIR_PAGE_SHIFT) |
                                   static_cast<std::uint32_t>(offset));
}
inline std::int32_t id_page(std::int32_t id) { return id >> directory_word(DIR_PAGE_SHIFT); }
inline std::int32_t id_offset(std::int32_t id) { return id & directory_word(DIR_OFFSET_MASK); }

// The entity type: the low byte of header word 0. Defined here: whole-store
// passes ask it of every entity.
inline std::int32_t header_entity_type(const std::uint32_t* w) {
  return static_cast<std::int32_t>(w[0] & bitmsk(MASK_LOW_BYTE));
}

// Header word 2 bit `bit`: 16 the selected flag, 17-23 the flags of those
// numbers.
inline std::int32_t header_flag(const std::uint32_t* w, int bit) {
  return static_cast<std::int32_t>((w[2] >> bit) & 1u);
}
// The level (0-1023): header word 4 bits 22-31.
inline std::int32_t header_level(const std::uint32_t* w) {
  return static_cast<std::int32_t>((w[4] & bitmsk(MASK_LEVEL_FIELD)) >> 22);
}

// The 24-bit fields spread over the header words w[0..6]. Defined here:
// every unpacking and every page request of an entity asks for them.
inline std::int32_t header_int_data_id(const std::uint32_t* w) {
  return static_cast<std::int32_t>((w[1] & bitmsk(MASK_LOW_HALF)) | ((w[5] >> 8) & bitmsk(MASK_ID_HIGH_BYTE)));
}
inline std::int32_t header_real_data_id(const std::uint32_t* w) {
  return static_cast<std::int32_t>((w[1] >> 16) | ((w[6] << 16) & bitmsk(MASK_ID_HIGH_BYTE)));
}
inline std::int32_t header_view_id(const std::uint32_t* w) {
  return static_cast<std::int32_t>((w[2] & bitmsk(MASK_LOW_HALF)) | ((w[6] << 8) & bitmsk(MASK_ID_HIGH_BYTE)));
}
inline std::int32_t header_seq_no(const std::uint32_t* w) {
  return static_cast<std::int32_t>((w[0] >> 16) | (w[6] & bitmsk(MASK_ID_HIGH_BYTE)));
}
// Stores the two data ids into w1, w5 bits 24-31 and w6 bits 0-7; the other
// bits stay.
void store_header_data_ids(std::uint32_t* w, std::int32_t int_id, std::int32_t real_id);

// Groups of ENTHDR fields for the partial unpackers.
enum HeaderField : unsigned {
  FIELD_TYPE = 1u << 0,
  FIELD_SUBTYPE = 1u << 1,
  FIELD_VIEW = 1u << 2,
  FIELD_SELECTED = 1u << 3,
  FIELD_FLAG_17 = 1u << 4,
  FIELD_FLAG_18 = 1u << 5,
  FIELD_FLAG_19 = 1u << 6,
  FIELD_FLAG_20 = 1u << 7,
  FIELD_FLAG_21 = 1u << 8,
  FIELD_FLAG_22 = 1u << 9,
  FIELD_FLAG_23 = 1u << 10,
  FIELD_24_25 = 1u << 11,
  FIELD_26_31 = 1u << 12,
  FIELD_INT_COUNT = 1u << 13,
  FIELD_W3_10 = 1u << 14,
  FIELD_REAL_COUNT = 1u << 15,
  FIELD_W3_26 = 1u << 16,
  FIELD_W4_A = 1u << 17,
  FIELD_W4_B = 1u << 18,
  FIELD_LEVEL = 1u << 19,
  FIELD_COLOUR = 1u << 20,
  FIELD_WEIGHT = 1u << 21,
  FIELD_W5_17 = 1u << 22,
  FIELD_PEN = 1u << 23,
  FIELD_SEQUENCE = 1u << 24,  // ENTHDR.seq_no and, when tabled, ENTHDR.seq_word
  ALL_HEADER_FIELDS = (1u << 25) - 1,
};

// Sets the ENTHDR fields of the groups given from the header words.
void unpack_header_fields(const std::uint32_t* w, unsigned fields);
// The two sets of groups the repaint walk unpacks of every entity: first
// the type and the flags that choose whether it is drawn, then the rest.
// Each is unpack_header_fields of its set, with the set fixed where the
// function is made.
constexpr unsigned DISPLAY_FLAG_FIELDS = FIELD_TYPE | FIELD_FLAG_17 | FIELD_FLAG_18 | FIELD_FLAG_22 | FIELD_W5_17;
constexpr unsigned EXCEPT_TYPE_FIELDS =
    ALL_HEADER_FIELDS & ~(FIELD_TYPE | FIELD_FLAG_17 | FIELD_FLAG_18 | FIELD_FLAG_22);
void unpack_header_display_flag_fields(const std::uint32_t* w);
void unpack_header_fields_except_type(const std::uint32_t* w);
// FIELD_SEQUENCE alone.
void unpack_header_sequence(const std::uint32_t* w);

// Packs ENTHDR into the header words (w1, the data ids and the high byte of
// the view id stay as they are) and stores ENTHDR.seq_word in the
// sequence-number table when the number has a word there.
void pack_header_fields(std::uint32_t* w);

// The bits of header words 0, 3, 5 and 6 that no ENTHDR field holds (w0
// bits 13-15, w3 bits 9 and 15, w5 bits 6-8 and 18-19, w6 bits 24-31):
// packing an unpacked header clears them, so a header without them packs
// back into its own words.
inline bool header_holds_only_field_bits(const std::uint32_t* w) {
  return (w[0] & 0x0000E000u) == 0 && (w[3] & 0x00008200u) == 0 && (w[5] & 0x000C01C0u) == 0 &&
         (w[6] & 0xFF000000u) == 0;
}

// A header word 5 left empty (either empty mark): it carries no data-id
// bits, and making the entity's pages resident clears it.
inline bool header_word5_empty(std::uint32_t w5) {
  const auto v = static_cast<std::int32_t>(w5);
  return v == EMPTY_HEADER_WORD || v == EMPTY_MARK;
}
