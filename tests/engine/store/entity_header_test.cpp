// Entity ids and the packing of the 7-word header.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "engine/exec/engine_main.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "tests/engine/store/entity_store_fixture.h"

namespace {

using EntityHeaderTest = EntityStoreFixture;

TEST_F(EntityHeaderTest, IdsComposeFromPageAndOffset) {
  EXPECT_EQ(make_id(1, 5), 1029);
  EXPECT_EQ(make_id(70, 3), 71683);
  EXPECT_EQ(id_page(71683), 70);
  EXPECT_EQ(id_offset(71683), 3);
  EXPECT_EQ(id_page(2053), 2);
  EXPECT_EQ(id_offset(2053), 5);
}

TEST_F(EntityHeaderTest, EmptyMarksAreTheSameNumberAsIntegerAndReal) {
  EXPECT_EQ(static_cast<std::uint32_t>(EMPTY_MARK), EMPTY_MARK_BITS);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(-93900000.0f), EMPTY_REAL_BITS);
}

TEST_F(EntityHeaderTest, TwentyFourBitIdsAreSpreadOverTheHeaderWords) {
  // A data id of page 70, offset 3: 0x1803 in a low half, 0x01 in the high byte.
  std::uint32_t w[7] = {};
  w[1] = 0x1803u | 0x1803u << 16;
  w[5] = 0x01000000u;
  w[6] = 0x01u;
  EXPECT_EQ(header_int_data_id(w), 71683);
  EXPECT_EQ(header_real_data_id(w), 71683);
  w[2] = 0xFFFF1234u;
  w[6] |= 0x5600u | 0x780000u;
  w[0] = 0x9ABC0000u;
  EXPECT_EQ(header_view_id(w), 0x561234);
  EXPECT_EQ(header_seq_no(w), 0x789ABC);
}

// Every ENTHDR header field at its widest value, and one all-zero set.
struct FieldSet {
  std::int32_t type, subtype, view, seq, selected, f17, f18, f19, f20, f21, f22, f23, f2425, f2631, int_count, groups,
      real_count, refs, sx, sy, level, colour, weight, use, pen;
};

void put(const FieldSet& f) {
  ENTHDR.entity_type = f.type;
  ENTHDR.subtype = f.subtype;
  ENTHDR.view = f.view;
  ENTHDR.seq_no = f.seq;
  ENTHDR.selected = f.selected;
  ENTHDR.flag_17 = f.f17;
  ENTHDR.flag_18 = f.f18;
  ENTHDR.flag_19 = f.f19;
  ENTHDR.flag_20 = f.f20;
  ENTHDR.flag_21 = f.f21;
  ENTHDR.flag_22 = f.f22;
  ENTHDR.flag_23 = f.f23;
  ENTHDR.field_24_25 = f.f2425;
  ENTHDR.field_26_31 = f.f2631;
  ENTHDR.int_count = f.int_count;
  ENTHDR.field_w3_10 = f.groups;
  ENTHDR.real_count = f.real_count;
  ENTHDR.field_w3_26 = f.refs;
  ENTHDR.field_w4_a = f.sx;
  ENTHDR.field_w4_b = f.sy;
  ENTHDR.level = f.level;
  ENTHDR.colour = f.colour;
  ENTHDR.weight = f.weight;
  ENTHDR.flag_w5_17 = f.use;
  ENTHDR.pen = f.pen;
}

FieldSet taken() {
  return {ENTHDR.entity_type, ENTHDR.subtype,    ENTHDR.view,        ENTHDR.seq_no,      ENTHDR.selected,
          ENTHDR.flag_17,     ENTHDR.flag_18,    ENTHDR.flag_19,     ENTHDR.flag_20,     ENTHDR.flag_21,
          ENTHDR.flag_22,     ENTHDR.flag_23,    ENTHDR.field_24_25, ENTHDR.field_26_31, ENTHDR.int_count,
          ENTHDR.field_w3_10, ENTHDR.real_count, ENTHDR.field_w3_26, ENTHDR.field_w4_a,  ENTHDR.field_w4_b,
          ENTHDR.level,       ENTHDR.colour,     ENTHDR.weight,      ENTHDR.flag_w5_17,  ENTHDR.pen};
}

bool operator==(const FieldSet& a, const FieldSet& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(EntityHeaderTest, PackAndUnpackRoundTrip) {
  const FieldSet sets[] = {
      {69, 31, 0xFFFFFF, 0xFFFFFF, 1, 1, 1, 1, 16, 1, 1, 1, 3, 63, 511, 31, 1023, 63, 2047, 2047, 1023, 63, 255, 1, 15},
      {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {33, 5, 0x0A0B0C, 1234567, 0, 1, 0, 1, 0, 1, 0, 1, 2, 9, 17, 3, 40, 2, 640, 480, 7, 12, 3, 0, 4},
  };
  for (const FieldSet& set : sets) {
    std::uint32_t w[7] = {};
    w[1] = 0x12345678u;
    w[5] = 0xAB000000u;  // integer-id high byte
    w[6] = 0xFF00CDEFu;  // bits 24-31 are cleared, the id high bytes kept
    put(set);
    pack_header_fields(w);
    EXPECT_EQ(w[1], 0x12345678u);
    EXPECT_EQ(w[5] >> 24, 0xABu);
    EXPECT_EQ(w[6] & 0xFFFFu, 0xCDEFu);
    EXPECT_EQ(w[6] >> 24, 0u);
    ENTHDR = EnthdrBlock{};
    unpack_header_fields(w, ALL_HEADER_FIELDS);
    FieldSet expected = set;
    // The view's high byte is not packed: it comes from w6.
    expected.view = (set.view & 0xFFFF) | 0xCD0000;
    EXPECT_TRUE(taken() == expected) << set.type;
  }
}

TEST_F(EntityHeaderTest, PackingMasksOnlyTheNarrowFields) {
  std::uint32_t w[7] = {};
  ENTHDR = EnthdrBlock{};
  ENTHDR.subtype = 0xFF;  // cut to 5 bits
  ENTHDR.view = 0x7FFFFFFF;  // low half only
  ENTHDR.field_w4_a = 0xFFFF;  // 11 bits
  ENTHDR.field_w4_b = 0xFFFF;  // 11 bits
  ENTHDR.colour = 0xFF;  // 6 bits
  ENTHDR.pen = 0xFF;  // 4 bits
  pack_header_fields(w);
  EXPECT_EQ(w[0], 31u << 8);
  EXPECT_EQ(w[2], 0xFFFFu);
  EXPECT_EQ(w[4], 0x3FFFFFu);
  EXPECT_EQ(w[5], 0x3Fu | 15u << 20);
  // A weight beyond its 8 bits runs into the next field: setters keep widths.
  ENTHDR = EnthdrBlock{};
  ENTHDR.weight = 256;
  pack_header_fields(w);
  EXPECT_EQ(w[5], 1u << 17);
}

TEST_F(EntityHeaderTest, SequenceWordsComeFromTheTableUpToItsEnd) {
  std::uint32_t w[7] = {};
  set_sequence_word(999999, 77);
  ENTHDR = EnthdrBlock{};
  ENTHDR.seq_no = 999999;
  ENTHDR.seq_word = 5;
  pack_header_fields(w);
  EXPECT_EQ(sequence_table[999999], 5);
  set_sequence_word(999999, 9);
  unpack_header_fields(w, ALL_HEADER_FIELDS);
  EXPECT_EQ(ENTHDR.seq_word, 9);

  ENTHDR.seq_no = 1000000;
  ENTHDR.seq_word = 3;
  pack_header_fields(w);  // no table word: nothing stored
  EXPECT_EQ(header_seq_no(w), 1000000);
  ENTHDR.seq_word = 42;
  unpack_header_fields(w, ALL_HEADER_FIELDS);
  EXPECT_EQ(ENTHDR.seq_no, 1000000);
  EXPECT_EQ(ENTHDR.seq_word, 42);
  set_sequence_word(999999, 0);
}

// The clear covers every word written since the last one, the last table
// word included, however the words were written.
TEST_F(EntityHeaderTest, ClearingTheSequenceTableClearsEveryWordWritten) {
  clear_sequence_table();
  std::uint32_t w[7] = {};
  ENTHDR = EnthdrBlock{};
  ENTHDR.seq_no = 70000;
  ENTHDR.seq_word = 6;
  pack_header_fields(w);
  set_sequence_word(3, 1);
  set_sequence_word(999999, 2);
  set_sequence_word(-1, 4);  // outside the table: ignored
  set_sequence_word(1000000, 4);  // outside the table: ignored
  EXPECT_EQ(sequence_table[70000], 6);
  EXPECT_EQ(sequence_table[3], 1);
  EXPECT_EQ(sequence_table[999999], 2);
  clear_sequence_table();
  for (const std::int32_t seq : {3, 70000, 999999}) EXPECT_EQ(sequence_table[seq], 0) << seq;
  // A second clear with nothing written leaves the table as it is.
  set_sequence_word(10, 8);
  clear_sequence_table();
  clear_sequence_table();
  EXPECT_EQ(sequence_table[10], 0);
}

TEST_F(EntityHeaderTest, ZerosPastTheWordsInUseLeaveThemInUseAsTheyWere) {
  clear_sequence_table();
  set_sequence_word(5, 3);
  EXPECT_EQ(sequence_words_in_use(), 6);
  set_sequence_word(900000, 0);  // already 0
  EXPECT_EQ(sequence_words_in_use(), 6);
  EXPECT_EQ(sequence_table[900000], 0);
  set_sequence_word(5, 0);  // a word in use: written
  EXPECT_EQ(sequence_table[5], 0);
  set_sequence_word(900000, 4);
  EXPECT_EQ(sequence_words_in_use(), 900001);
  set_sequence_word(900000, 0);
  EXPECT_EQ(sequence_table[900000], 0);
  clear_sequence_table();
  EXPECT_EQ(sequence_words_in_use(), 0);
}

TEST_F(EntityHeaderTest, FirstEntitiesOfANewDrawing) {
  std::vector<std::int32_t> ids;
  for (int i = 0; i < 145; ++i) ids.push_back(make_point());
  EXPECT_EQ(ids[0], 1029);
  EXPECT_EQ(ids[1], 1036);
  EXPECT_EQ(ids[144], 2037);
  EXPECT_EQ(page_int(HEADER_KIND, 1), 1020);
  EXPECT_EQ(directory_word(row_free_word(HEADER_KIND, 1)), 5);
  std::int32_t count_words[6] = {};
  for (std::int32_t kind = 2; kind <= 5; ++kind) count_words[kind] = directory_word(DIR_COUNT_WORD + kind - 1);
  const std::int32_t real_free = directory_word(row_free_word(REAL_KIND, 1));

  ids.push_back(make_point());
  EXPECT_EQ(ids[145], 2053);
  EXPECT_EQ(page_count(HEADER_KIND), 2);
  EXPECT_EQ(page_int(HEADER_KIND, 1), 12);
  // Header page 2 moved the count words and rows of kinds 2 to 5 up by two words.
  for (std::int32_t kind = 2; kind <= 5; ++kind)
    EXPECT_EQ(directory_word(DIR_COUNT_WORD + kind - 1), count_words[kind] + 2);
  EXPECT_EQ(page_count(REAL_KIND), 1);
  EXPECT_EQ(directory_word(row_free_word(REAL_KIND, 1)), real_free - 3);
  EXPECT_EQ(directory_word(DIR_FIRST_FREE), 35 + 2 * 3);  // two header pages, one real page
}

// The repaint walk's two sets, each made with its set fixed, set the same
// words as the general unpacking of that set and leave every other field
// as it was.
TEST_F(EntityHeaderTest, TheWalksFieldSetsUnpackAsTheGeneralUnpackingOfThoseSets) {
  const std::uint32_t headers[][7] = {
      {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu},
      {0x55AA5502u, 0xAA55AA55u, 0x00640401u, 0x12345678u, 0x9ABCDEF0u, 0x0F0F0F0Fu, 0x00000001u},
      {0x00070002u, 0, 0x00040000u, 0x00080004u, 0x00C00123u, 0x00121A05u, 0},
  };
  const auto sentinel = [] { std::memset(&ENTHDR, 0x5A, sizeof ENTHDR); };
  struct Set {
    void (*fixed)(const std::uint32_t*);
    unsigned fields;
  };
  const Set sets[] = {{unpack_header_display_flag_fields, DISPLAY_FLAG_FIELDS},
                      {unpack_header_fields_except_type, EXCEPT_TYPE_FIELDS}};
  for (const Set& set : sets) {
    for (const auto& w : headers) {
      sentinel();
      set.fixed(w);
      EnthdrBlock fixed;
      std::memcpy(&fixed, &ENTHDR, sizeof fixed);
      sentinel();
      unpack_header_fields(w, set.fields);
      EXPECT_EQ(std::memcmp(&fixed, &ENTHDR, sizeof fixed), 0) << set.fields << " " << w[0];
    }
  }
  // Worked by hand for the second header: the display set takes the type
  // (low byte of word 0), flags 18 and 22 (bits of word 2) and bit 17 of
  // word 5, never the colour.
  sentinel();
  unpack_header_display_flag_fields(headers[1]);
  EXPECT_EQ(ENTHDR.entity_type, 2);
  EXPECT_EQ(ENTHDR.flag_18, 1);
  EXPECT_EQ(ENTHDR.flag_22, 1);
  EXPECT_EQ(ENTHDR.flag_w5_17, 1);
  EXPECT_EQ(ENTHDR.colour, 0x5A5A5A5A);
}

}  // namespace
