// The conversion of a database of 6-word headers: every entity comes back
// in the 7-word layout with its fields, its data and its references, in
// the views rebuilt from the eight standard ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/store/drawing_pack.h"
#include "engine/store/entity_read.h"
#include "engine/store/old_drawing_conversion.h"
#include "engine/store/view_records.h"
#include "tests/engine/store/entity_store_fixture.h"
#include "tests/engine/store/old_database.h"

namespace {

double plenty_of_room(std::string_view) { return 1.0e12; }
double no_room(std::string_view) { return 10.0; }

class ConversionTest : public EntityStoreFixture {
 protected:
  void SetUp() override {
    EntityStoreFixture::SetUp();
    set_free_blocks_probe(plenty_of_room);
    CMDSTA.units_scale = 1.0f;
    CMDSTA.redraw_request = -3;
    VIEWST.defined_views = 0;
  }
  void TearDown() override {
    set_free_blocks_probe(nullptr);
    EntityStoreFixture::TearDown();
  }

  struct Seen {
    std::int32_t type, subtype, pen, level;
  };
  static std::vector<Seen> seen() {
    std::vector<Seen> out;
    DSPSTA.walk_all = 1;
    std::int32_t id = 0;
    for (eu01a(id); id > 0; eu01a(id)) {
      eu02(id);
      out.push_back({ENTHDR.entity_type, ENTHDR.subtype, ENTHDR.pen, ENTHDR.level});
    }
    DSPSTA.walk_all = 0;
    return out;
  }
  static std::vector<std::int32_t> all_ids() {
    std::vector<std::int32_t> out;
    DSPSTA.walk_all = 1;
    std::int32_t id = 0;
    for (eu01a(id); id > 0; eu01a(id)) out.push_back(id);
    DSPSTA.walk_all = 0;
    return out;
  }
};

TEST_F(ConversionTest, EntitiesComeBackInSevenWordHeadersWithTheirFieldsDataAndReferences) {
  std::int32_t status = 0;
  const CommandEnd end = run_command([&] {
    const std::int32_t view = add_view();
    using testsupport::OldEntity;
    testsupport::add_old_entity({1, 0, {}, {1.0f, 2.0f, 3.0f}, view, 4, 2, 3});
    const std::int32_t line =
        testsupport::add_old_entity({2, 35, {}, {0, 0, 0, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f}, view, 700, 9, 1});
    testsupport::add_old_entity({12, 0, {line, 77}, {0.5f}, view});
    const std::int32_t t1 = testsupport::add_old_entity({14, 0, {0, 2}, {1, 1, 1, 2, 2, 2}, view});
    const std::int32_t t2 = testsupport::add_old_entity({14, 0, {0, 2}, {3, 3, 3, 4, 4, 4}, view});
    testsupport::add_old_entity({10, 0, {2, t1, t2}, {}, view});
    testsupport::add_old_entity({14, 0, {0, 1}, {9, 9, 9}, view});  // listed by no owner
    convert_old_drawing(status);
  });
  ASSERT_FALSE(end.db_error) << end.code;
  EXPECT_EQ(status, 2);

  const std::vector<Seen> s = seen();
  ASSERT_EQ(s.size(), 6u);
  const std::int32_t types[6] = {1, 2, 12, 14, 14, 10};
  for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(s[k].type, types[k]) << k;
  EXPECT_EQ(s[1].subtype, 3);
  EXPECT_EQ(s[1].pen, 9);
  EXPECT_EQ(s[1].level, 700);
  EXPECT_EQ(s[0].pen, 2);
  EXPECT_EQ(s[0].level, 4);

  const std::vector<std::int32_t> ids = all_ids();
  load_entity_page(HEADER_KIND, ids[0]);
  EXPECT_EQ(page_int(HEADER_KIND, 3), 7);
  EXPECT_EQ(reals_of(ids[1]), (std::vector<float>{0, 0, 0, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f}));
  EXPECT_EQ(ints_of(ids[2]), (std::vector<std::int32_t>{ids[1], 77}));  // the line's new id
  EXPECT_EQ(ints_of(ids[5]), (std::vector<std::int32_t>{2, ids[3], ids[4]}));
  EXPECT_EQ(reals_of(ids[4]), (std::vector<float>{3, 3, 3, 4, 4, 4}));
  for (std::size_t k = 0; k < ids.size(); ++k) {
    eu02(ids[k]);
    EXPECT_EQ(ENTHDR.seq_no, static_cast<std::int32_t>(k));
  }
  EXPECT_EQ(VIEWST.defined_views, 8);
}

TEST_F(ConversionTest, TooLittleDiskSpaceLeavesTheDatabaseUnchanged) {
  set_free_blocks_probe(no_room);
  // The step messages are placed on the conversion's own grid, whatever the
  // drawing's words held.
  CMDSTA.cell_width = 0;
  CMDSTA.cell_height = 0;
  std::int32_t status = 0;
  std::vector<std::int32_t> directory_before, directory_after;
  const CommandEnd end = run_command([&] {
    const std::int32_t view = add_view();
    testsupport::add_old_entity({1, 0, {}, {1.0f, 2.0f, 3.0f}, view});
    testsupport::add_old_entity({2, 35, {}, {1, 2, 3, 4, 5, 6}, view, 700, 9});
    for (std::int32_t kind = 1; kind <= PAGE_KINDS; ++kind)
      if (ADCOM.page_dirty[kind - 1] != 0) write_back_entity_page(kind);
    for (std::int32_t k = 1; k <= 200; ++k) directory_before.push_back(directory_word(k));
    convert_old_drawing(status);
    for (std::int32_t k = 1; k <= 200; ++k) directory_after.push_back(directory_word(k));
    EXPECT_EQ(walk(walk_old_entities_forward).size(), 2u);
  });
  ASSERT_FALSE(end.db_error);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(CMDSTA.cell_width, 10);
  EXPECT_EQ(CMDSTA.cell_height, 20);
  // Making page 1 resident is all it did.
  for (std::size_t k = 0; k < directory_before.size(); ++k)
    if (k + 1 < DIR_RESIDENT_PAGE || k + 1 > DIR_RESIDENT_PAGE + 4) {
      EXPECT_EQ(directory_after[k], directory_before[k]) << "word " << k + 1;
    }
}

TEST_F(ConversionTest, DamagedOldEntitiesAreDroppedAndReported) {
  std::int32_t status = 0;
  const CommandEnd end = run_command([&] {
    const std::int32_t view = add_view();
    testsupport::add_old_entity({1, 0, {}, {1.0f, 2.0f, 3.0f}, view});
    testsupport::add_old_entity({50, 0, {}, {1.0f}, view});
    convert_old_drawing(status);
  });
  ASSERT_FALSE(end.db_error);
  EXPECT_EQ(status, -4);
  const std::vector<Seen> s = seen();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].type, 1);
}

// ---- The words that hold entity ids ----

struct ReferenceCase {
  const char* name;
  std::int32_t type, subtype, int_count, real_count;
  std::vector<std::int32_t> ints;  // integer words from word 1
  std::vector<ReferenceWord> expected;  // in order
};

void PrintTo(const ReferenceCase& c, std::ostream* os) { *os << c.name; }

class ReferenceWordsTest : public ::testing::TestWithParam<ReferenceCase> {};

ReferenceWord I(std::int32_t k) { return {false, k}; }
ReferenceWord R(std::int32_t k) { return {true, k}; }

TEST_P(ReferenceWordsTest, NameTheWordsThatHoldIds) {
  const ReferenceCase& c = GetParam();
  const auto got = reference_words(c.type, c.subtype, c.int_count, c.real_count, [&](std::int32_t k) {
    return k >= 1 && k <= static_cast<std::int32_t>(c.ints.size()) ? c.ints[static_cast<std::size_t>(k - 1)] : 0;
  });
  ASSERT_EQ(got.size(), c.expected.size());
  for (std::size_t k = 0; k < got.size(); ++k) {
    EXPECT_EQ(got[k].real, c.expected[k].real) << k;
    EXPECT_EQ(got[k].word, c.expected[k].word) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Types, ReferenceWordsTest,
    ::testing::Values(
        ReferenceCase{"StringSubtypeOne", 9, 1, 3, 0, {0, 5000, 6000}, {I(2), I(3)}},
        ReferenceCase{"StringOtherSubtype", 9, 0, 3, 0, {0, 5000, 6000}, {}},
        ReferenceCase{"GroupList", 15, 0, 4, 0, {3, 1, 2, 3}, {I(2), I(3), I(4)}},
        ReferenceCase{"GroupCountPastTheData", 15, 0, 3, 0, {9, 1, 2}, {I(2), I(3)}},
        // n = 0 puts the first list at word 5; n = 5 at 5 + 1 = 6.
        ReferenceCase{"CrosshatchNoLoops", 16, 0, 8, 0, {0, 0, 0, 0, 1, 7, 1, 8}, {I(6), I(8)}},
        ReferenceCase{"CrosshatchFiveLoops", 16, 0, 10, 0, {5, 0, 0, 0, 0, 2, 7, 7, 1, 9}, {I(7), I(8), I(10)}},
        ReferenceCase{"Ruled", 18, 0, 9, 0, {1, 2, 0, 0, 0, 0, 2, 3, 4}, {I(1), I(2), I(8), I(9)}},
        ReferenceCase{"Tabulated", 19, 0, 7, 0, {1, 0, 0, 0, 0, 1, 5}, {I(1), I(7)}},
        // a = 1, b = 2: ids at 4, then 5 and 6, the list at 8 + 3 = 11.
        ReferenceCase{
            "Surface22", 22, 0, 12, 0, {1, 1, 2, 4, 5, 6, 0, 0, 0, 0, 1, 12}, {I(1), I(4), I(5), I(6), I(12)}},
        ReferenceCase{"Surface23", 23, 0, 10, 0, {1, 2, 3, 0, 0, 0, 0, 0, 1, 10}, {I(1), I(2), I(3), I(10)}},
        ReferenceCase{"LinearDimensionShort", 32, 0, 0, 40, {}, {}},
        ReferenceCase{"LinearDimension", 32, 0, 0, 41, {}, {R(31), R(32)}},
        ReferenceCase{"Note", 33, 0, 0, 31, {}, {R(21)}}, ReferenceCase{"Label", 34, 0, 0, 22, {}, {R(21)}},
        ReferenceCase{"Angular", 35, 0, 2, 16, {0, 9}, {I(2)}},
        ReferenceCase{"Radius", 36, 0, 0, 34, {}, {R(30), R(31)}},
        ReferenceCase{"Type40", 40, 0, 3, 27, {0, 1, 2}, {I(2), I(3)}},
        ReferenceCase{"Type42Short", 42, 0, 3, 23, {0, 1, 2}, {}}, ReferenceCase{"Type43Zero", 43, 0, 1, 0, {0}, {}},
        ReferenceCase{"Type43", 43, 0, 1, 0, {4}, {I(1)}},
        // First list at 10 with n = 1, then m = word 1 = 2 ids from 11 + 1.
        ReferenceCase{"Type45", 45, 0, 13, 0, {2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 5, 6, 7}, {I(11), I(12), I(13)}},
        // A milling path also names its tool in word 1.
        ReferenceCase{"Type46", 46, 0, 13, 0, {2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 5, 6, 7}, {I(11), I(1)}},
        ReferenceCase{"Point", 1, 0, 0, 3, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
