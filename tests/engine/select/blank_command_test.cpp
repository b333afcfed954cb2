// The Blank/Unblank command run through link 3 with console keys, and the
// rules it decides by.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/exec/link_numbers.h"
#include "engine/select/blank_command.h"
#include "engine/store/entity_read.h"
#include "tests/engine/construct/construct_fixture.h"

namespace {

// ---- Rules

TEST(BlankRules, TheTypeWalkTakesByTypeOrByLineFont) {
  // Bit t of the first word stands for entity type t, so this mask names points (1) and lines (2).
  const std::int32_t lines_and_points[4] = {(1 << 1) | (1 << 2), 0, 0, 0};
  const std::int32_t none[4] = {0, 0, 0, 0};
  const std::int32_t font_2 = 1 << 3;  // bit f + 1 for line font 2
  struct Case {
    const char* what;
    std::int32_t type, font;
    const std::int32_t (&mask)[4];
    std::int32_t class_mask;
    bool except, taken;
  };
  // While class_mask is 0 the type mask decides and except turns the answer round: an arc, type 3,
  // is refused plainly and taken under except. Once class_mask is set the font alone decides, so a
  // point is refused even though its type bit is set.
  const Case cases[] = {
      {"point by type", 1, 0, lines_and_points, 0, false, true},
      {"arc not in the type mask", 3, 0, lines_and_points, 0, false, false},
      {"arc, except", 3, 0, lines_and_points, 0, true, true},
      {"line, except", 2, 0, lines_and_points, 0, true, false},
      {"line of the font", 2, 2, none, font_2, false, true},
      {"arc of the font", 3, 2, none, font_2, false, true},
      {"line/arc string of the font", 11, 2, none, font_2, false, true},
      {"line of another font", 2, 1, none, font_2, false, false},
      {"point carries no font", 1, 2, none, font_2, false, false},
      {"type mask not consulted", 1, 2, lines_and_points, font_2, false, false},
      {"except: type 16 and above", 32, 2, none, font_2, true, true},
      {"except: other font", 2, 0, none, font_2, true, true},
      {"except: no font carried", 1, 2, none, font_2, true, true},
      {"except: the font", 5, 2, none, font_2, true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(type_walk_takes(c.type, c.font, c.mask, c.class_mask, c.except), c.taken) << c.what;
}

TEST(BlankRules, PenRangesLieWithinOneToEight) {
  struct Case {
    std::int32_t from, to;
    bool used;
    std::int32_t first, last;
  };
  // One end outside 1 to 8 makes the whole range unused rather than clipped, as with 3-12. A last
  // pen below the first collapses to the first, so 5-3 means pen 5 alone.
  const Case cases[] = {
      {3, 12, false, 0, 0}, {5, 3, true, 5, 5}, {1, 8, true, 1, 8}, {0, 4, false, 0, 0}, {9, 9, false, 0, 0},
  };
  for (const Case& c : cases) {
    const PenRange r = pen_range(c.from, c.to);
    EXPECT_EQ(r.used, c.used) << c.from << "-" << c.to;
    // The ends are compared for used ranges only; the zeros in the other rows are placeholders.
    if (c.used) {
      EXPECT_EQ(r.from, c.first);
      EXPECT_EQ(r.to, c.last);
    }
  }
}

TEST(BlankRules, TargetsTitlesAndTheRedrawList) {
  // Items 1 to 7 set the blanked state and 8 to 12 clear it. Item 13 has no place in either loop
  // because it reverses what each entity has.
  for (std::int32_t item = 1; item <= 7; ++item) EXPECT_EQ(blank_target(item), 1) << item;
  for (std::int32_t item = 8; item <= 12; ++item) EXPECT_EQ(blank_target(item), 0) << item;
  EXPECT_EQ(blank_title(1), "Blank - All Of A Type");
  EXPECT_EQ(blank_title(14), "Unblank - Single Color");
  EXPECT_TRUE(blank_title(0).empty());
  EXPECT_TRUE(blank_title(15).empty());
  // The length word starts at 10 and grows while it is not above the limit.
  EXPECT_EQ(redraw_list_capacity(256), 247);
  // The lengths 10 up to the limit are counted inclusively: 256 - 10 + 1 = 247, and a limit of 10
  // leaves one place. Below 10 there is no place, and a huge limit is held at 1024.
  EXPECT_EQ(redraw_list_capacity(10), 1);
  EXPECT_EQ(redraw_list_capacity(0), 0);
  EXPECT_EQ(redraw_list_capacity(1 << 30), 1024);
  // full() reports a refused id, not a filled list: 4 and 5 use both places and it is still false.
  // Adding 6 turns it true, and 6 is dropped.
  RedrawList list(2);
  list.add(4);
  list.add(5);
  EXPECT_FALSE(list.full());
  list.add(6);
  EXPECT_TRUE(list.full());
  EXPECT_EQ(list.ids(), (std::vector<std::int32_t>{4, 5}));
}

// ---- The command

constexpr std::uint32_t SELECTED = 1u << 16;
// Tested in word 2 of the entity header, like SELECTED.
constexpr std::uint32_t BLANKED = 1u << 18;

class BlankCommand : public ConstructFixture {
 protected:
  void SetUp() override {
    ConstructFixture::SetUp();
    ATTMOD.highlight_mode = 0;
    // Gives room for 247 ids, so the tests with a few lines stay below the overflow that one test
    // provokes on purpose.
    ADCOM.redraw_list_limit = 256;
    CMDSTA.redraw_request = -3;  // a whole-screen repaint comes back to the command
  }
  // The item travels in CMDSTA.drafting_kind, which must be set before the link is entered. The 1
  // passed to run picks Blank, where the delete tests pass 2.
  void run_blank(std::int32_t item, const std::string& keys = "") {
    CMDSTA.drafting_kind = item;
    run(LINK_BLANK_DELETE, 1, keys);
  }
  bool blanked(std::int32_t id) { return (header_words(id)[2] & BLANKED) != 0; }
  // The index k goes into the line data, so no two lines coincide. Ids are returned in creation
  // order, which the tests use as sequence order.
  std::vector<std::int32_t> lines(int n) {
    std::vector<std::int32_t> ids;
    for (int k = 0; k < n; ++k)
      ids.push_back(create(2, {}, {0, 1, 0, static_cast<float>(k), 0, 1, static_cast<float>(k), 0}));
    return ids;
  }
};

TEST_F(BlankCommand, BlankAllAndUnblankAllWithOneRecordPerChange) {
  const std::vector<std::int32_t> ids = lines(3);
  run_blank(3);
  EXPECT_TRUE(ended());
  for (const std::int32_t id : ids) {
    EXPECT_TRUE(blanked(id));
    EXPECT_EQ(count_journalled('P', id, 1), 1);
  }
  EXPECT_TRUE(walk(eu01a).empty());  // blanked entities are passed over
  run_blank(8);
  for (const std::int32_t id : ids) {
    EXPECT_FALSE(blanked(id));
    // The count runs on from the blanking above, so a total of 2 means one further record for the
    // unblanking.
    EXPECT_EQ(count_journalled('P', id, 1), 2);
  }
  EXPECT_EQ(DSPSTA.walk_all, 0);
  EXPECT_EQ(SYSMOD.highlight_mode, 0);
}

TEST_F(BlankCommand, AllExceptN1ToN2LeavesOnlyThatRangeShown) {
  const std::vector<std::int32_t> ids = lines(6);
  run_blank(6, "5<5<]");
  // Sequence numbers start at 1 and k at 0, so number 5 is ids[4].
  for (std::size_t k = 0; k < ids.size(); ++k) EXPECT_EQ(blanked(ids[k]), k != 4) << k;
  // The range covers all six lines, including the one already shown, which must stay shown.
  run_blank(11, "1<6<]");
  for (const std::int32_t id : ids) EXPECT_FALSE(blanked(id));
}

TEST_F(BlankCommand, ANegativeSequenceNumberIsRefused) {
  const std::vector<std::int32_t> ids = lines(2);
  run_blank(6, "-1<2<]");
  for (const std::int32_t id : ids) EXPECT_FALSE(blanked(id));
  EXPECT_NE(console().find("Negative"), std::string::npos) << console();
}

TEST_F(BlankCommand, ReverseTwiceGivesTheFirstState) {
  const std::vector<std::int32_t> ids = lines(3);
  // Set directly in the header to give a mixed start: shown, blanked, shown.
  header_words(ids[1])[2] |= BLANKED;
  run_blank(13);
  EXPECT_TRUE(blanked(ids[0]));
  EXPECT_FALSE(blanked(ids[1]));
  EXPECT_TRUE(blanked(ids[2]));
  run_blank(13);
  EXPECT_FALSE(blanked(ids[0]));
  EXPECT_TRUE(blanked(ids[1]));
  EXPECT_FALSE(blanked(ids[2]));
}

TEST_F(BlankCommand, SelectFromAllBlanksTheSelectedAndTheMembersOfASelectedGroup) {
  const std::vector<std::int32_t> ids = lines(4);
  const std::int32_t group = make_group({ids[2], ids[3]});
  set_selected_flag(ids[0], true);
  set_selected_flag(group, true);
  ENTHDR.adcom_selection_count = 2;
  // Puts the command back at the step after the selection, without playing the picks. key_status
  // -1 stands for an accepted selection.
  CMDSTA.drafting_kind = 5;
  CMDSTA.sub_item = 1;
  CMDSTA.step = 3;
  CMDSTA.key_status = -1;
  CMDSTA.reply = 2;
  CMDSTA.link = LINK_BLANK_DELETE;
  resume(LINK_BLANK_DELETE, "", {0, 0});
  EXPECT_TRUE(blanked(ids[0]));
  EXPECT_FALSE(blanked(ids[1]));
  EXPECT_TRUE(blanked(group));
  // The members carry no selected flag of their own; they are blanked because their group is.
  EXPECT_TRUE(blanked(ids[2]));
  EXPECT_TRUE(blanked(ids[3]));
  // The command uses up the selection: both the flags and the count must be cleared, or the next
  // command would start with entities still selected.
  EXPECT_EQ(header_words(ids[0])[2] & SELECTED, 0u);
  EXPECT_EQ(ENTHDR.adcom_selection_count, 0);
}

TEST_F(BlankCommand, MoreChangesThanTheListHoldsRepaintInstead) {
  // Three changes overflow a list of one in both runs. The blanked flags must change for the ids
  // that found no room too.
  ADCOM.redraw_list_limit = 10;  // room for one id
  const std::vector<std::int32_t> ids = lines(3);
  run_blank(3);
  run_blank(8);
  for (const std::int32_t id : ids) EXPECT_FALSE(blanked(id));
}

}  // namespace
