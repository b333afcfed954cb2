// The tab-data listing: where each word of a picked entity is written, the
// pick that starts it, the listing written after the pick, and the way back
// when the pick is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "addon/tab_data.h"
#include "engine/store/saved_state.h"
#include "tests/addon/addon_menu_fixture.h"
#include "tests/engine/prompt/prompt_fixture.h"

namespace {

class TabData : public AddonMenuFixture {};

std::vector<TabDataLine> at_x(const std::vector<TabDataLine>& lines, std::int32_t x) {
  std::vector<TabDataLine> out;
  for (const TabDataLine& l : lines)
    if (l.x == x) out.push_back(l);
  return out;
}

TEST_F(TabData, FortyRealsFillTwoColumnsAfterTheHeaderWords) {
  std::array<std::int32_t, TAB_DATA_HEADER_WORDS> header{};
  for (std::size_t k = 0; k < header.size(); ++k) header[k] = static_cast<std::int32_t>(100 + k);
  std::vector<float> reals;
  for (int k = 1; k <= 40; ++k) reals.push_back(static_cast<float>(k) + 0.25f);
  const std::vector<std::int32_t> ints = {7, -12};
  const std::vector<TabDataLine> lines = tab_data_lines(header, ints, reals, 800);

  const std::vector<TabDataLine> first = at_x(lines, 350);
  ASSERT_EQ(first.size(), 36u);  // the title, "EC Array" and 34 words
  EXPECT_EQ(first[0].text, "Getting tab data for selected entity...");
  EXPECT_EQ(first[0].y, 780);
  EXPECT_EQ(first[1].text, "EC Array");
  EXPECT_EQ(first[1].y, 740);
  EXPECT_EQ(first[2].text, "ec  1 = 100        ");
  EXPECT_EQ(first[2].y, 720);
  EXPECT_EQ(first[35].text, "ec 34 = 133        ");
  EXPECT_EQ(first[35].y, 740 - 34 * 20);

  const std::vector<TabDataLine> ints_column = at_x(lines, 550);
  ASSERT_EQ(ints_column.size(), 3u);
  EXPECT_EQ(ints_column[0].text, "TAB2 Array");
  EXPECT_EQ(ints_column[2].text, "tab2  2 = -12        ");

  const std::vector<TabDataLine> reals_column = at_x(lines, 750);
  ASSERT_EQ(reals_column.size(), 31u);  // the heading and words 1-30
  EXPECT_EQ(reals_column[0].text, "TAB3 Array");
  EXPECT_EQ(reals_column[1].text, "tab3  1 = 1.250     ");
  EXPECT_EQ(reals_column[30].text, "tab3 30 = 30.250    ");
  const std::vector<TabDataLine> more = at_x(lines, 950);
  ASSERT_EQ(more.size(), 10u);  // words 31-40, level with words 1-10
  EXPECT_EQ(more[0].text, "tab3 31 = 31.250    ");
  EXPECT_EQ(more[0].y, 720);
  EXPECT_EQ(more[9].text, "tab3 40 = 40.250    ");
  EXPECT_EQ(more[9].y, 540);
}

TEST_F(TabData, AnEntityWithoutIntegerDataShowsTheHeadingAlone) {
  const std::array<std::int32_t, TAB_DATA_HEADER_WORDS> header{};
  const std::vector<float> reals = {0, 1, 2.5f, -3, 0, 4, 5, 0};
  const std::vector<TabDataLine> lines = tab_data_lines(header, {}, reals, 600);
  const std::vector<TabDataLine> ints_column = at_x(lines, 550);
  ASSERT_EQ(ints_column.size(), 1u);
  EXPECT_EQ(ints_column[0].text, "TAB2 Array");
  EXPECT_EQ(at_x(lines, 750)[4].text, "tab3  4 = -3.000    ");
  EXPECT_TRUE(at_x(lines, 950).empty());
}

// Forty reals make four columns at x 350-950 and 36 lines from 20 below the
// top to 740 below it: a 1,280 x 1,000 area holds them as laid out; in a
// 700 x 560 one (7-pixel characters, 15-pixel lines) the first column moves
// to x 7 and the columns' distances shrink by (700 - 7 - 140 - 7) / 600, so
// that the last column's 20 characters end a character from the right
// edge; the depths shrink by (560 - 15) / 740, the last line 15 above the
// bottom.
TEST_F(TabData, TheListingIsBroughtInsideAnAreaTooSmallForIt) {
  std::array<std::int32_t, TAB_DATA_HEADER_WORDS> header{};
  std::vector<float> reals(40, 1.5f);
  struct Case {
    const char* area_name;
    TabDataArea area;
    std::vector<std::int32_t> columns;  // x of the four columns
    std::int32_t first_y, last_header_y;  // "Getting tab data ..." and "ec 34"
  } cases[] = {
      {"large enough", {0, 0, 1280, 1000, 7, 15}, {350, 550, 750, 950}, 980, 260},
      {"too small", {0, 0, 700, 560, 7, 15}, {7, 189, 371, 553}, 545, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area_name);
    std::vector<TabDataLine> lines = tab_data_lines(header, {}, reals, c.area.top);
    fit_tab_data_lines(lines, c.area);
    std::vector<std::int32_t> xs;
    for (const TabDataLine& l : lines)
      if (std::find(xs.begin(), xs.end(), l.x) == xs.end()) xs.push_back(l.x);
    EXPECT_EQ(xs, c.columns);
    EXPECT_EQ(lines.front().y, c.first_y);
    EXPECT_EQ(lines[35].text, "ec 34 = 0          ");
    EXPECT_EQ(lines[35].y, c.last_header_y);
    for (const TabDataLine& l : lines) {
      EXPECT_LE(l.x + 7 * static_cast<std::int32_t>(l.text.size()), c.area.right - 7) << l.text;
      EXPECT_GE(l.y, c.area.bottom + 15) << l.text;
    }
  }
}

TEST_F(TabData, TheItemStartsAPickThatComesBackAtStep6) {
  CMDSTA.step = 1;
  const AddonRun r = run(show_tab_data);
  EXPECT_EQ(r.reached, LINK_PICK_AT_CROSSHAIR);
  EXPECT_EQ(r.step_word, 6);
  EXPECT_EQ(CMDSTA.previous_link, LINK_FORMAT_UTILITIES);
  EXPECT_EQ(ADCOM.select_wanted, 1);
}

TEST_F(TabData, AfterThePickThePickedEntitysWordsAreWritten) {
  const std::int32_t id = make(2, 0, {}, {0, 1, 1.5f, 2, 0, 3, 4, 0});
  CMDSTA.key_status = -1;
  CMDSTA.reply = id;
  CMDSTA.step = 6;
  const AddonRun r = run(show_tab_data_listing);
  EXPECT_EQ(r.reached, -1);
  EXPECT_EQ(CMDSTA.step, 1);
  const std::string shown = console();
  EXPECT_TRUE(appear_in_order(shown, {"Getting tab data for selected entity...", "EC Array", "ec  1 = 2 ", "ec 34 = 0 ",
                                      "TAB2 Array", "TAB3 Array", "tab3  3 = 1.500", "tab3  8 = 0.000"}));
  EXPECT_EQ(shown.find("tab2"), std::string::npos);
}

TEST_F(TabData, LeavingThePickReturnsToTheFormatUtilities) {
  CMDSTA.key_status = 0;
  CMDSTA.step = 6;
  const AddonRun r = run(show_tab_data_listing);
  EXPECT_EQ(r.reached, LINK_FORMAT_UTILITIES);
  EXPECT_EQ(r.step_word, 1);
  EXPECT_EQ(r.link_word, LINK_FORMAT_UTILITIES);
  EXPECT_EQ(console().find("EC Array"), std::string::npos);
}

}  // namespace
