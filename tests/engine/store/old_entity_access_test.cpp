// The 6-word headers of drawings before release 4.0: every field unpacked
// and packed back, the walks over such pages, and the data access.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/exec/engine_main.h"
#include "engine/store/old_drawing_conversion.h"
#include "engine/store/old_entity_access.h"
#include "tests/engine/store/entity_store_fixture.h"
#include "tests/engine/store/old_database.h"

namespace {

// A header worked out by hand from the layout: type 2, subtype 35, pen 9
// (bits 0-1 in w4, bit 2 in w5, bit 3 in w0), level 700 (60 + 10 x 64),
// sequence number 70,000 (bit 16 in w2 bit 30), colour 5, weight 3, use
// class 1, marker x 1,500 and y 1,030 (bit 10 of each in w5), view 0x10402,
// flags 18 and 20, area fill 2, line font 15, counts 4 and 8, group count
// 3, property count 2, integer-data id 0x30405 and real-data id 0x50807.
constexpr std::uint32_t HAND_HEADER[6] = {0x1170A302u, 0x08070405u, 0x7E140402u, 0x08080C04u, 0x6806F1DCu, 0x351E0605u};

class OldEntityAccessTest : public EntityStoreFixture {};

TEST_F(OldEntityAccessTest, EveryFieldOfAHandMadeHeaderUnpacks) {
  unpack_old_header_copy(HAND_HEADER);
  EXPECT_EQ(ENTHDR.entity_type, 2);
  EXPECT_EQ(ENTHDR.subtype, 35);
  EXPECT_EQ(ENTHDR.pen, 9);
  EXPECT_EQ(ENTHDR.level, 700);
  EXPECT_EQ(ENTHDR.seq_no, 70000);
  EXPECT_EQ(ENTHDR.colour, 5);
  EXPECT_EQ(ENTHDR.weight, 3);
  EXPECT_EQ(ENTHDR.flag_w5_17, 1);
  EXPECT_EQ(ENTHDR.field_w4_a, 1500);
  EXPECT_EQ(ENTHDR.field_w4_b, 1030);
  EXPECT_EQ(ENTHDR.view, 0x10402);
  EXPECT_EQ(ENTHDR.selected, 0);
  EXPECT_EQ(ENTHDR.flag_17, 0);
  EXPECT_EQ(ENTHDR.flag_18, 1);
  EXPECT_EQ(ENTHDR.flag_20, 16);
  EXPECT_EQ(ENTHDR.flag_22, 0);
  EXPECT_EQ(ENTHDR.field_24_25, 2);
  EXPECT_EQ(ENTHDR.field_26_31, 15);
  EXPECT_EQ(ENTHDR.int_count, 4);
  EXPECT_EQ(ENTHDR.field_w3_10, 3);
  EXPECT_EQ(ENTHDR.real_count, 8);
  EXPECT_EQ(ENTHDR.field_w3_26, 2);
  EXPECT_EQ(old_header_int_data_id(HAND_HEADER), 0x30405);
  EXPECT_EQ(old_header_real_data_id(HAND_HEADER), 0x50807);
  EXPECT_EQ(old_header_view_id(HAND_HEADER), 0x10402);
}

TEST_F(OldEntityAccessTest, UnpackingAndPackingBackKeepsEveryWord) {
  unpack_old_header_copy(HAND_HEADER);
  std::uint32_t w[6] = {0, HAND_HEADER[1], 0, 0, 0, HAND_HEADER[5] & 0xFF000000u};
  pack_old_header_copy(w);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(w[k], HAND_HEADER[k]) << "word " << k;
}

TEST_F(OldEntityAccessTest, BitsThatCarryNothingBecomeZero) {
  std::uint32_t w[6];
  std::copy(HAND_HEADER, HAND_HEADER + 6, w);
  w[3] |= 1u << 9 | 1u << 15;
  w[5] |= 3u << 6;
  unpack_old_header_copy(w);
  pack_old_header_copy(w);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(w[k], HAND_HEADER[k]) << "word " << k;
}

TEST_F(OldEntityAccessTest, SequenceBitsAboveSeventeenAreLostWhenPacked) {
  unpack_old_header_copy(HAND_HEADER);
  ENTHDR.seq_no = 0x50000 + 7;  // bits 16 and 18
  std::uint32_t w[6] = {};
  pack_old_header_copy(w);
  unpack_old_header_copy(w);
  EXPECT_EQ(ENTHDR.seq_no, 0x10000 + 7);
}

TEST_F(OldEntityAccessTest, TheSevenWordPackKeepsFiveSubtypeBitsAndMovesPenAndLevel) {
  unpack_old_header_copy(HAND_HEADER);
  std::uint32_t record[7] = {};
  pack_header_copy(record);
  EXPECT_EQ((record[0] >> 8) & 31u, 3u);  // 35 keeps its low 5 bits
  EXPECT_EQ(record[0] & 255u, 2u);
  EXPECT_EQ((record[5] >> 20) & 15u, 9u);  // pen
  EXPECT_EQ(record[4] >> 22, 700u);  // level
  EXPECT_EQ(record[2] >> 26, 15u);  // line font keeps 15
  EXPECT_EQ(record[3], HAND_HEADER[3]);  // counts, group and property counts
  EXPECT_EQ(record[4] & 0x7FFu, 1500u);
  EXPECT_EQ((record[4] >> 11) & 0x7FFu, 1030u);
  EXPECT_EQ(((record[0] >> 16) | (record[6] & 0xFF0000u)), 70000u);
}

TEST_F(OldEntityAccessTest, WalksFindEveryEntityInBothDirections) {
  const CommandEnd end = run_command([&] {
    std::vector<std::int32_t> made;
    for (std::int32_t k = 0; k < 200; ++k) made.push_back(testsupport::add_old_entity({1, 0, {}, {1.0f, 2.0f, 3.0f}}));
    // 200 entries of 6 words take two pages: 169 on the first.
    EXPECT_EQ(page_count(HEADER_KIND), 2);
    EXPECT_EQ(walk(walk_old_entities_forward), made);
    std::vector<std::int32_t> backwards(made.rbegin(), made.rend());
    EXPECT_EQ(walk(walk_old_entities_backward), backwards);
  });
  EXPECT_FALSE(end.db_error);
}

TEST_F(OldEntityAccessTest, APageWithSevenWordEntriesIsRepairedAndYieldsNothing) {
  const CommandEnd end = run_command([&] {
    testsupport::add_old_entity({1, 0, {}, {1.0f}});
    set_page_int(HEADER_KIND, 3, 7);
    EXPECT_TRUE(walk(walk_old_entities_forward).empty());
    load_entity_page(HEADER_KIND, make_id(1, 0));
    EXPECT_EQ(page_int(HEADER_KIND, 1), 5);
    EXPECT_EQ(page_int(HEADER_KIND, 2), 5);
    EXPECT_EQ(page_int(HEADER_KIND, 3), 6);
    EXPECT_EQ(page_int(HEADER_KIND, 4), 0);
  });
  EXPECT_FALSE(end.db_error);
}

TEST_F(OldEntityAccessTest, ReadingAnEntityMakesItsDataResident) {
  const CommandEnd end = run_command([&] {
    testsupport::add_old_entity({1, 0, {}, {9.0f}});
    const std::int32_t id = testsupport::add_old_entity({12, 1, {41, 42}, {1.5f, 2.5f, 3.5f}, 0, 700, 9});
    read_old_entity(id);
    EXPECT_EQ(ENTHDR.entity_type, 12);
    EXPECT_EQ(ENTHDR.level, 700);
    EXPECT_EQ(ENTHDR.pen, 9);
    EXPECT_EQ(page_int(INT_KIND, ENTHDR.int_offset), 41);
    EXPECT_EQ(page_int(INT_KIND, ENTHDR.int_offset + 1), 42);
    EXPECT_EQ(page_real(REAL_KIND, ENTHDR.real_offset), 1.5f);
    EXPECT_EQ(page_real(REAL_KIND, ENTHDR.real_offset + 2), 3.5f);
  });
  EXPECT_FALSE(end.db_error);
}

TEST_F(OldEntityAccessTest, AnEmptyWordFiveReadsAsZero) {
  const CommandEnd end = run_command([&] {
    const std::int32_t id = testsupport::add_old_entity({1, 0, {}, {}});
    old_header_slot(id)[5] = static_cast<std::uint32_t>(-939);
    ADCOM.page_dirty[HEADER_KIND - 1] = 0;
    make_old_pages_resident(6, id);
    EXPECT_EQ(old_header_slot(id)[5], 0u);
    EXPECT_EQ(ADCOM.page_dirty[HEADER_KIND - 1], 1);
  });
  EXPECT_FALSE(end.db_error);
}

}  // namespace
