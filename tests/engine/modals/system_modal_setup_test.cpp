// The system-modal set-up lays out the prompt area the prompt layer relies
// on, with and without a display.
#include <gtest/gtest.h>

#include "engine/exec/block_autosv.h"
#include "engine/exec/block_icntl.h"
#include "engine/modals/system_modal_setup.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/store/saved_state.h"

namespace {

// Every test here writes to global blocks, so the fixture copies ICNTL, saved_state and AUTOSV
// before a test and puts them back after it, which keeps one test's settings from reaching the
// next.
class SystemModalSetUp : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_icntl_ = ICNTL;
    saved_state_ = saved_state;
    saved_autosv_ = AUTOSV;
    // The expected positions in expect_fixed_values are counted down from this 768, so the two
    // must change together.
    VIEWST.window_height = 768;
    SYSMOD.status_line = 0;
    SYSMOD.menu_font = 0;
    CMDSTA.display_mode = 0;
  }
  void TearDown() override {
    ICNTL = saved_icntl_;
    saved_state = saved_state_;
    AUTOSV = saved_autosv_;
  }
  IcntlBlock saved_icntl_;
  SavedState saved_state_;
  AutosvBlock saved_autosv_;
};

// The values every layout has, from the window height H and the line height.
void expect_fixed_values(const PromptLayout& l, std::int32_t line_height) {
  EXPECT_EQ(l.text_width, 35);
  EXPECT_EQ(l.columns, 1);
  EXPECT_EQ(l.column_x, 4);
  EXPECT_EQ(l.m_x, 4);
  // With a line height of 16 this is 752 and top_y is 736; with 9 they are 759 and 750.
  EXPECT_EQ(l.m_y, 768 - line_height);
  EXPECT_EQ(l.top_y, 768 - 2 * line_height);
  EXPECT_EQ(l.q_y, l.top_y);
  EXPECT_EQ(l.q_x, 4);
  EXPECT_EQ(l.m_width, 34);
  EXPECT_EQ(l.m_cell, 8);
  EXPECT_EQ(l.m_lines, 1);
  EXPECT_EQ(l.q_cell, 8);
  EXPECT_EQ(l.q_cells_left, -1);
  EXPECT_EQ(l.m_cells_left, -1);
  EXPECT_EQ(l.line, 0);
  EXPECT_EQ(l.column, 1);
}

TEST_F(SystemModalSetUp, WithoutADisplayTheConsoleCellsAreUsed) {
  ICNTL.no_display = 1;
  SYSMOD.status_line = 1;  // no display: the status line does not count
  // The 8 and 16 passed here differ from the 7 and 9 expected below, so the test fails if the
  // arguments reach the layout when there is no display.
  set_up_system_modals(8, 16);
  const PromptLayout& l = prompt_layout();
  expect_fixed_values(l, 9);
  EXPECT_EQ(l.char_width, 7);
  EXPECT_EQ(l.line_height, 9);
  EXPECT_EQ(l.column_lines, 25);
  EXPECT_EQ(l.capacity, 25);
  EXPECT_EQ(l.q_lines, 25);
  EXPECT_EQ(saved_prompt_layout().m_y, l.m_y);
  EXPECT_EQ(ICNTL.crosshair_mode, 1);
  EXPECT_EQ(ICNTL.crosshair_size, 25);
}

TEST_F(SystemModalSetUp, WithADisplayTheStatusLineTakesTheWindowHeight) {
  struct Case {
    const char* name;
    std::int32_t status_line, menu_font, display_mode, lines;
  };
  // top_y = 768 - 32 = 736 with a line height of 16.
  const Case cases[] = {
      {"no status line", 0, 0, 0, 25},
      {"standard font", 1, 0, 0, 736 / 16 + 1},  // 47
      {"enlarged font", 1, 1, 0, 43},  // trunc((736 - 57.6 - 3) / 16 + 1)
      {"menu-mouse mode", 1, 0, 9, 29},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ICNTL.no_display = 0;
    SYSMOD.status_line = c.status_line;
    SYSMOD.menu_font = c.menu_font;
    // Mode 9 has the same status line and font as the standard case, so the drop from 47 lines to
    // 29 comes from the mode alone.
    CMDSTA.display_mode = c.display_mode;
    set_up_system_modals(8, 16);
    const PromptLayout& l = prompt_layout();
    expect_fixed_values(l, 16);
    EXPECT_EQ(l.char_width, 8);
    EXPECT_EQ(l.column_lines, c.lines);
    // With a single column, the capacity equals the lines of that column.
    EXPECT_EQ(l.capacity, c.lines);
    EXPECT_EQ(l.q_lines, c.lines);
  }
}

TEST_F(SystemModalSetUp, AnIntervalFromThePreferencesStays) {
  // A zero interval counts as not set and becomes 10; the nonzero 3 further down must survive the
  // same call.
  AUTOSV.interval = 0.0f;
  set_up_system_modals(7, 9);
  EXPECT_EQ(AUTOSV.interval, 10.0f);
  AUTOSV.interval = 3.0f;
  set_up_system_modals(7, 9);
  EXPECT_EQ(AUTOSV.interval, 3.0f);
}

}  // namespace
