// The entity-type chooser from console keys: the kinds and line fonts chosen
// become the pick filter; back, or done with nothing chosen, is no answer.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/display/type_chooser.h"
#include "engine/store/saved_state.h"
#include "tests/engine/prompt/prompt_fixture.h"

namespace {

class TypeChooser : public PromptFixture {};

TEST_F(TypeChooser, ChosenKindsAndFontsBecomeThePickFilter) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    std::array<std::int32_t, 4> types;
    std::int32_t fonts;
    bool answered;
    std::int32_t reply;
  };
  // Bits by type t: bit t mod 16 of word t div 16. Other curves: types 4, 5,
  // 6, 8-11; extended geometry: 6, 7, 9, 10, 18-29 and 51-59. Font n of the
  // list sets bit n of the class word.
  const Case cases[] = {
      {"other curves, then the solid and short-dash fonts ('!' is item 11)",
       {"5", "!", "1", "2", "]", "]"},
       {16 + 32 + 64 + 256 + 512 + 1024 + 2048, 0, 0, 0},
       2 + 4,
       true,
       11},
      {"extended geometry and surfaces", {"7", "]"}, {64 + 128 + 512 + 1024, 0x3FFC, 0, 0xFF8}, 0, true, 7},
      {"lines and arcs, then back", {"2", "3", "["}, {4 + 8, 0, 0, 0}, 0, false, 3},
      {"notes, labels and balloons with dimensions",
       {"9", "8", "]"},
       {0, 0, (1 << 2) + (1 << 5) + (1 << 9) + 1 + 2 + (1 << 3) + (1 << 4) + (1 << 8) + (1 << 10), 0},
       0,
       true,
       8},
      // Kinds 5, 6 and 7 together, as Delete's All Of Displayed Type and
      // Blank by type ask them: each kind's whole list of types is read.
      {"other curves, groups, extended geometry",
       {"5", "6", "7", "]"},
       {(1 << 4) + (1 << 5) + (1 << 6) + (1 << 7) + (1 << 8) + (1 << 9) + (1 << 10) + (1 << 11) + (1 << 12) +
            (1 << 13) + (1 << 15),
        0x3FFC, 0, 0xFF8},
       0,
       true,
       7},
      {"back at once", {"["}, {0, 0, 0, 0}, 0, false, -1},
      {"done with nothing chosen", {"]"}, {0, 0, 0, 0}, 0, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::fill(std::begin(CMDSTA.type_mask), std::end(CMDSTA.type_mask), 0x7FFF);  // cleared first
    CMDSTA.class_mask[0] = 0x7FFF;
    CMDSTA.reply = -1;
    type_lines(c.keys);
    choose_entity_filter();
    EXPECT_EQ(std::vector<std::int32_t>(CMDSTA.type_mask, CMDSTA.type_mask + 4),
              std::vector<std::int32_t>(c.types.begin(), c.types.end()));
    EXPECT_EQ(CMDSTA.class_mask[0], c.fonts);
    EXPECT_EQ(CMDSTA.key_status != 0, c.answered);
    if (c.reply > 0) {
      EXPECT_EQ(CMDSTA.reply, c.reply);
    }
  }
}

TEST_F(TypeChooser, TheMenuShowsEachChosenKindMarked) {
  CMDSTA.menu_list_mode = 1;
  type_lines({"2", "]"});
  choose_entity_filter();
  bool marked = false;
  const std::vector<std::string> lines = console_lines();
  for (const std::string& line : lines)
    if (line == "2.Lines" + std::string(28, ' ') + "X") marked = true;
  EXPECT_TRUE(marked) << ::testing::PrintToString(lines);
}

TEST(ChosenOptionMarks, AChosenOptionIsPaddedWithXInItsLastPosition) {
  const bool chosen[3] = {false, true, false};
  EXPECT_EQ(mark_chosen_options("A*B*C*", chosen, 3), "A*B" + std::string(32, ' ') + "X*C*");
  const bool none[2] = {false, false};
  EXPECT_EQ(mark_chosen_options("Points*Lines*", none, 2), "Points*Lines*");
  // A list shorter than its count stops at its last option.
  const bool all[3] = {true, true, true};
  EXPECT_EQ(mark_chosen_options("A*", all, 3), "A" + std::string(32, ' ') + "X*");
}

}  // namespace
