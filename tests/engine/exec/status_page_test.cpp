// The status page and the operations menu's menus asked by item and page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/session_submenu.h"
#include "engine/exec/status_page.h"
#include "engine/store/block_adcom.h"
#include "engine/store/saved_state.h"
#include "engine/views/block_viewst.h"
#include "tests/engine/exec/command_fixture.h"

namespace {

TEST(StatusPage, ReleaseWordIsMajorPointMinor) {
  EXPECT_EQ(release_text(1025), "4.1");
  EXPECT_EQ(release_text(512), "2.0");
  EXPECT_EQ(release_text(0), "0.0");
}

TEST(StatusPage, TheBlockIsKeptInsideTheWindow) {
  struct Case {
    std::int32_t x, y, want_x, want_y;
  };
  // Window 800 wide, graphics area top at 600, cells 8 x 12: x from 20 to
  // 800 - 36 x 8 = 512, y from 10 x 12 = 120 to 599.
  const Case cases[] = {
      {100, 300, 100, 300},  // inside: unchanged
      {790, 300, 512, 300},  // near the right edge: moved left so 36 characters fit
      {5, 300, 20, 300},  // too far left
      {100, 700, 100, 599},  // above the graphics area: one pixel below its top
      {100, 30, 100, 120},  // too low for the lines
  };
  for (const Case& c : cases) {
    std::int32_t origin[2];
    status_block_origin({c.x, c.y}, 800, 600, 8, 12, origin);
    EXPECT_EQ(origin[0], c.want_x) << c.x << "," << c.y;
    EXPECT_EQ(origin[1], c.want_y) << c.x << "," << c.y;
  }
}

TEST(StatusPage, TheLinesShowTheDrawingAndTheView) {
  // The drawing's name and modes set here would reach later cases (the crash
  // log writes the drawing's name): they are put back at the end.
  struct Restore {
    SavedState kept = saved_state;
    ~Restore() { saved_state = kept; }
  } restore;
  std::fill(std::begin(VIEWST.drawing_name), std::end(VIEWST.drawing_name), ' ');
  std::memcpy(VIEWST.drawing_name, "BRACKET", 7);
  VIEWST.sheet_number = 3;
  CMDSTA.metric_units = 1;
  CMDSTA.drawing_released = 7;
  VIEWST.current_view_number = 5;
  ADCOM.release_word = 1025;
  ENTHDR.adcom_next_seq = 42;
  CMDSTA.display_precision = 2;
  CMDSTA.work_depth = 1.5f;
  const auto lines = status_page_lines();
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[0], "BRACKET");
  EXPECT_EQ(lines[1], "Sheet  3");
  EXPECT_EQ(lines[4], "Metric");
  EXPECT_EQ(lines[5], "Released");
  EXPECT_EQ(lines[10], "View =  5");
  EXPECT_EQ(lines[11], "Depth =  1.50");
  EXPECT_EQ(lines[12], "Release =  4.1");
  EXPECT_EQ(lines[13], "Seq# =  42");
  CMDSTA.metric_units = 2;
  CMDSTA.drawing_released = 0;
  const auto again = status_page_lines();
  EXPECT_EQ(again[4], "English");
  EXPECT_EQ(again[5], "In Process");
  for (const auto& line : again) EXPECT_LE(line.size(), 37u) << line;
}

class MenuPages : public CommandFixture {};

std::int32_t asked_item = 0;
std::int32_t returned = 0;

TEST_F(MenuPages, ItemTwelveIsMenuPageThreeTheArcMenu) {
  ICNTL.dialog_mode = 0;
  type_lines({"2"});
  run_as_link(200, [] {
    asked_item = 12;
    returned = show_operations_submenu(asked_item);
  });
  EXPECT_EQ(CMDSTA.option_word, 12);
  EXPECT_EQ(CMDSTA.sub_item, 2);
  EXPECT_EQ(returned, 1);
  const auto lines = console_lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("Arc/Circle/Fillet") != std::string::npos; }));
}

TEST_F(MenuPages, ItemNineAsksNothingAndReturnsEight) {
  run_as_link(200, [] {
    asked_item = 9;
    returned = show_operations_submenu(asked_item);
  });
  EXPECT_EQ(returned, 8);
  EXPECT_EQ(CMDSTA.sub_item, 99);
  EXPECT_EQ(CMDSTA.option_word, 9);
}

TEST_F(MenuPages, APageBeyondSixteenReturnsAtOnce) {
  run_as_link(200, [] {
    asked_item = 17;
    returned = show_menu_page(asked_item);
  });
  EXPECT_EQ(CMDSTA.option_word, 26);
  EXPECT_EQ(CMDSTA.sub_item, 99);
}

}  // namespace
