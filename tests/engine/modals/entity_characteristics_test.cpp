// Entity characteristics: cross-referencing of pens, colours and weights,
// weight codes and corners, the order of the dash lengths, and the command
// run as link 139 (corners, dash lengths, replacing a decimal weight).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/exec/link_numbers.h"
#include "engine/modals/entity_characteristics.h"
#include "engine/store/saved_state.h"
#include "tests/engine/exec/command_fixture.h"
#include "tests/engine/modals/decimal_weight_replacements.h"

namespace {

// Pen k carries colour 15 - k, except pens 3 and 9 (indexes 2 and 8), which both carry 6.
std::array<std::int32_t, 16> pen_colours() {
  std::array<std::int32_t, 16> c{};
  for (int k = 0; k < 16; ++k) c[static_cast<std::size_t>(k)] = 15 - k;
  c[2] = 6;
  c[8] = 6;
  return c;
}

TEST(CrossReferencing, ChoosingAPen) {
  struct Case {
    std::int32_t mode, pen;
    PenColourWeight expected;
  };
  const PenColourWeight now{0, 1, 2};
  const Case cases[] = {
      {0, 11, {11, 1, 2}}, {1, 11, {11, 1, 7}},  // pen 12: the weight stops at 7, not 11
      {1, 4, {4, 1, 4}},   {2, 5, {5, 1, 5}},   {3, 5, {5, 10, 2}},  // the pen's colour
      {4, 11, {11, 4, 7}},  // both
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " pen " << c.pen);
    const PenColourWeight r = cross_reference_pen(c.mode, c.pen, now, pen_colours());
    EXPECT_EQ(r.pen, c.expected.pen);
    EXPECT_EQ(r.colour, c.expected.colour);
    EXPECT_EQ(r.weight, c.expected.weight);
  }
}

TEST(CrossReferencing, ChoosingAColour) {
  struct Case {
    std::int32_t mode, colour;
    PenColourWeight expected;
  };
  const PenColourWeight now{1, 1, 2};
  const Case cases[] = {
      {4, 6, {2, 6, 2}},  // pens 3 and 9 carry it: the first in order
      {4, 14, {1, 14, 1}},  // pen 2 carries 14
      {4, 0, {15, 0, 7}},  // pen 16: its index 15 as weight stops at 7
      {4, 20, {1, 20, 2}},  // no pen carries it: only the colour
      {3, 6, {1, 6, 2}},  // other modes: only the colour
      {1, 6, {1, 6, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " colour " << c.colour);
    const PenColourWeight r = cross_reference_colour(c.mode, c.colour, now, pen_colours());
    EXPECT_EQ(r.pen, c.expected.pen);
    EXPECT_EQ(r.colour, c.expected.colour);
    EXPECT_EQ(r.weight, c.expected.weight);
  }
}

TEST(CrossReferencing, ChoosingARasterWeight) {
  struct Case {
    std::int32_t mode, weight;
    PenColourWeight expected;
  };
  const PenColourWeight now{9, 1, 0};
  const Case cases[] = {
      {0, 5, {9, 1, 5}}, {1, 5, {9, 1, 5}}, {2, 5, {5, 1, 5}},
      {3, 5, {9, 1, 5}}, {4, 2, {2, 6, 2}},  // pen = weight, colour of pen weight + 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " weight " << c.weight);
    const PenColourWeight r = cross_reference_weight(c.mode, c.weight, now, pen_colours());
    EXPECT_EQ(r.pen, c.expected.pen);
    EXPECT_EQ(r.colour, c.expected.colour);
    EXPECT_EQ(r.weight, c.expected.weight);
  }
}

TEST(WeightCodes, DecimalWeightsAndTheirCorners) {
  EXPECT_EQ(decimal_weight_code(1, 0), 8);
  EXPECT_EQ(decimal_weight_code(1, 1), 9);
  EXPECT_EQ(decimal_weight_code(2, 1), 11);
  struct Case {
    std::int32_t code, style, expected;
  };
  const Case cases[] = {
      {11, 0, 10},  // decimal weight 2 round made square
      {10, 0, 10}, {2, 1, 3},  // raster codes too: two raster units become four
      {3, 1, 3},   {8, 1, 9}, {3, 0, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(weight_code_with_corners(c.code, c.style), c.expected) << c.code;
  // No code above 255: 2 x 124 + 7.
  EXPECT_EQ(most_decimal_weights(255), 124);
  EXPECT_EQ(most_decimal_weights(100), 100);
}

TEST(DashLengths, TheExampleIsBroughtIntoOrder) {
  DashLengths d = {0.1f, 0.3f, 0.2f, 0.05f, 0.25f, 0.2f};
  EXPECT_TRUE(order_dash_lengths(d));
  const DashLengths expected = {0.1f, 0.2f, 0.2f, 0.05f, 0.2f, 0.1f};
  EXPECT_EQ(d, expected);
  // Shown again and accepted unchanged.
  EXPECT_FALSE(order_dash_lengths(d));
}

TEST(DashLengths, EachRuleInTurn) {
  struct Case {
    const char* name;
    DashLengths in, out;
  };
  const Case cases[] = {
      {"in order", {0.1f, 0.2f, 0.3f, 0.05f, 0.1f, 0.02f}, {0.1f, 0.2f, 0.3f, 0.05f, 0.1f, 0.02f}},
      {"medium below short: the long dash",
       {0.2f, 0.1f, 0.3f, 0.05f, 0.1f, 0.02f},
       {0.2f, 0.3f, 0.3f, 0.05f, 0.1f, 0.02f}},
      {"short not below long: the short dash",
       {0.3f, 0.5f, 0.2f, 0.05f, 0.1f, 0.02f},
       {0.3f, 0.3f, 0.2f, 0.05f, 0.1f, 0.02f}},
      {"short space above short dash", {0.1f, 0.2f, 0.3f, 0.15f, 0.15f, 0.02f}, {0.1f, 0.2f, 0.3f, 0.1f, 0.15f, 0.02f}},
      {"medium space below short space",
       {0.1f, 0.2f, 0.3f, 0.08f, 0.04f, 0.02f},
       {0.1f, 0.2f, 0.3f, 0.08f, 0.08f, 0.02f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DashLengths d = c.in;
    EXPECT_EQ(order_dash_lengths(d), c.in != c.out);
    EXPECT_EQ(d, c.out);
  }
}

TEST(ColourMenus, ColourZeroIsBlackOnALightScreenUnlessWhiteIsKept) {
  EXPECT_TRUE(colour_zero_named_black(true, 0));
  EXPECT_FALSE(colour_zero_named_black(true, 1));
  EXPECT_FALSE(colour_zero_named_black(false, 0));
}

// ---- The command as link 139 ----

class EntityCharacteristicsCommand : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    CMDSTA.menu_list_mode = 1;
    CMDSTA.display_precision = 3;
    CMDSTA.units_scale = 1.0f;
    ICNTL.dialog_mode = 0;
  }
  LinkRun run_at(std::int32_t step, const std::vector<std::string>& keys) {
    type_lines(keys);
    CMDSTA.step = step;
    return run_link(139, false);
  }
  bool console_shows(const std::string& text) {
    const auto lines = console_lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
};

TEST_F(EntityCharacteristicsCommand, SquareCornersTurnCodeElevenIntoTen) {
  SYSMOD.weight = 11;  // decimal weight 2, round
  ATTMOD.weight_end_style = 1;
  // "Square Corners At Ends", then No to "Modify Entities?", then leave the menu.
  const LinkRun r = run_at(11, {"1", "2", "]"});
  EXPECT_EQ(SYSMOD.weight, 10);
  EXPECT_EQ(ATTMOD.weight_end_style, 0);
  EXPECT_EQ(SYSMOD.drawing_modified, 1);
  EXPECT_TRUE(console_shows("Modify Entities?"));
  EXPECT_EQ(r.reached, 2);
}

// The Screen Weight menu (step 7): items 1 to 8 are raster weights 0 to 7,
// 11 (key '!') asks the corners and 12 (key '@') the user weights, none
// defined yet; each run then leaves the command.
TEST_F(EntityCharacteristicsCommand, EachScreenWeightItemLeadsToItsOwnQuestion) {
  const struct {
    std::vector<std::string> keys;
    const char* shown;  // what the console shows after the choice
    std::int32_t weight;  // SYSMOD.weight afterwards
  } cases[] = {
      {{"1", "2", "]"}, "Modify Entities?", 0},
      {{"3", "2", "]"}, "Modify Entities?", 2},
      {{"8", "2", "]"}, "Modify Entities?", 7},
      {{"!", "]", "]", "]"}, "Decimal Weight Option", 5},
      {{"@", "]", "]", "]"}, "No Decimal Weights Have Been", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys[0]);
    SYSMOD.cross_reference_mode = 0;
    SYSMOD.weight = 5;
    ATTMOD.weight_count = 0;
    const std::size_t before = console_lines().size();
    const LinkRun r = run_at(7, c.keys);
    const auto lines = console_lines();
    EXPECT_TRUE(std::any_of(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end(),
                            [&](const std::string& l) { return l.find(c.shown) != std::string::npos; }));
    EXPECT_EQ(SYSMOD.weight, c.weight);
    EXPECT_EQ(r.reached, 2);
  }
}

TEST_F(EntityCharacteristicsCommand, DashLengthsOutOfOrderAreCorrectedAndShownAgain) {
  const float stored[5] = {0.125f, 0.5f, 0.0625f, 0.25f, 0.125f};
  std::copy(std::begin(stored), std::end(stored), SYSMOD.dash_lengths);
  SYSMOD.dot_length = 0.03125f;
  // The example: short 0.1, medium 0.3, long 0.2, short space 0.05, medium space 0.25, dot 0.2.
  const LinkRun r = run_at(3, {"0.1<0.3<0.2<0.05<0.25<0.2<]", "]", "]"});
  const auto lines = console_lines();
  // The form comes back with the dot 0.1 and the medium dash and space 0.2.
  const auto second = std::find_if(lines.begin() + 1, lines.end(), [](const std::string& l) {
    return l.find("Shrt Dash  = 0.100") != std::string::npos;
  });
  ASSERT_NE(second, lines.end());
  EXPECT_NE(second[1].find("Med. Dash  = 0.200"), std::string::npos) << second[1];
  EXPECT_NE(second[2].find("Long Dash  = 0.200"), std::string::npos) << second[2];
  EXPECT_NE(second[4].find("Med. Space = 0.200"), std::string::npos) << second[4];
  EXPECT_NE(second[5].find("Dot        = 0.100"), std::string::npos) << second[5];
  // Left with ']': nothing is stored.
  EXPECT_TRUE(std::equal(std::begin(stored), std::end(stored), std::begin(SYSMOD.dash_lengths)));
  EXPECT_EQ(r.reached, 2);
}

// A decimal weight replaced from the old width's question (step 9) on: the
// views are redrawn (the first pass) to go on at the weight menu (step 7).
TEST_F(EntityCharacteristicsCommand, ReplacingADecimalWeightAsksTheOldWidthThenTheNew) {
  check_weight_replacements([this](const std::vector<std::string>& keys) { return run_at(9, keys); },
                            [this] { return console_lines(); },
                            [](const LinkRun& r) {
                              EXPECT_EQ(CMDSTA.step, 7);
                              EXPECT_EQ(r.reached, LINK_PASS_R);
                            });
}

// Done at either width question goes back to the weight menu with the table
// as it was; done there and at the main menu ends the command.
TEST_F(EntityCharacteristicsCommand, DoneAtAWidthQuestionKeepsTheDecimalWeights) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    const char* questions;
  };
  const Case cases[] = {
      {"done at the old width", {"]", "]", "]"}, "OM"},
      {"done at the new width", {"0.02<", "]", "]", "]"}, "ONM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ATTMOD.weight_count = 2;
    SYSMOD.decimal_weights[0] = 0.01f;
    SYSMOD.decimal_weights[1] = 0.02f;
    const std::size_t from = console_lines().size();
    const LinkRun r = run_at(9, c.keys);
    EXPECT_EQ(replacement_questions(console_lines(), from), c.questions);
    EXPECT_FLOAT_EQ(SYSMOD.decimal_weights[0], 0.01f);
    EXPECT_FLOAT_EQ(SYSMOD.decimal_weights[1], 0.02f);
    EXPECT_EQ(r.reached, 2);
  }
}

// The texts of the console lines from `from` on that hold `marker`, each
// from the marker on.
std::vector<std::string> shown_after(const std::vector<std::string>& lines, std::size_t from,
                                     const std::string& marker) {
  std::vector<std::string> seen;
  for (std::size_t k = from; k < lines.size(); ++k) {
    const std::size_t at = lines[k].find(marker);
    if (at != std::string::npos) seen.push_back(lines[k].substr(at));
  }
  return seen;
}

// Set Pen To Set Color (cross-referencing, step 14) asks the pens' colours
// in turn: colour item 3 for pen 1, back at pen 2 to pen 1, item 5, item 6
// for pen 2, done at pen 3; the main menu follows and is left.
TEST_F(EntityCharacteristicsCommand, PenColoursAreAskedInTurnAndBackAsksThePenBefore) {
  for (std::int32_t& c : ATTMOD.pen_colours) c = 9;
  SYSMOD.drawing_modified = 0;
  const std::size_t from = console_lines().size();
  const LinkRun r = run_at(14, {"4", "3", "[", "5", "6", "]", "]"});
  EXPECT_EQ(SYSMOD.cross_reference_mode, 3);
  EXPECT_EQ(ATTMOD.pen_colours[0], 4);
  EXPECT_EQ(ATTMOD.pen_colours[1], 5);
  EXPECT_EQ(ATTMOD.pen_colours[2], 9);
  EXPECT_EQ(SYSMOD.drawing_modified, 1);
  EXPECT_EQ(shown_after(console_lines(), from, "Pen Number "),
            (std::vector<std::string>{"Pen Number 1", "Pen Number 2", "Pen Number 1", "Pen Number 2", "Pen Number 3"}));
  EXPECT_EQ(r.reached, 2);
}

// Set Defaults (step 16) asks the six classes' colours in turn; after the
// sixth the defaults menu comes back, and done there and at the main menu
// ends the command.
TEST_F(EntityCharacteristicsCommand, ClassColoursEndAfterTheSixthAtTheDefaultsMenu) {
  const std::size_t from = console_lines().size();
  const LinkRun r = run_at(16, {"4", "2", "3", "4", "5", "6", "7", "]", "]"});
  EXPECT_EQ(ATTMOD.colour_xref_on, 1);
  const std::int32_t want[6] = {1, 2, 3, 4, 5, 6};
  EXPECT_TRUE(std::equal(std::begin(want), std::end(want), std::begin(ATTMOD.default_colours)));
  const std::vector<std::string> lines = console_lines();
  // The defaults menu's title twice (the main menu lists it as an item).
  EXPECT_EQ(std::count(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(), "Default Entity Colors"), 2);
  EXPECT_EQ(shown_after(lines, from, "3-D Curves").size(), 1u);
  EXPECT_EQ(r.reached, 2);
}

}  // namespace
