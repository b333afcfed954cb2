// The side list panel, the option lines and the menu boxes as the input
// reader meets them: clicks posted to an off-screen window, the keys and
// changes they make.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "engine/display/block_dspscr.h"
#include "engine/display/block_mboxes.h"
#include "engine/display/block_scrwin.h"
#include "engine/display/menu_box_panel.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/files/drawing_front_end.h"
#include "engine/files/menu_boxes.h"
#include "engine/files/pick_list.h"
#include "engine/prompt/block_digsta.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/input_reader.h"
#include "engine/prompt/key_strings.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/prompt/pointer_panels.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file.h"
#include "engine/window/block_evtrec.h"
#include "engine/window/window_events.h"
#include "engine/window/window_layer.h"
#include "tests/engine/prompt/reader_window_fixture.h"
#include "tests/shell/graphics/device_fixture.h"
#include "tests/support/run_program.h"

namespace {

constexpr std::int32_t LEFT = 0x7F20, BOTH = 0x7F21, RIGHT = 0x7F22, MOVE = 0x7F00;

// ---- Decisions ----

TEST(PanelDecisions, AListItemIsTheRowUnderThePointer) {
  // Item n's row starts n line heights (16) below the list's top word (40).
  struct Case {
    std::int32_t y, item;
  };
  const Case cases[] = {{55, 0}, {56, 1}, {71, 1}, {72, 2}, {87, 2}, {88, 0}, {-20, 0}};
  for (const Case& c : cases) EXPECT_EQ(list_panel_item_at(c.y, 40, 16, 2), c.item) << c.y;
}

TEST(PanelDecisions, ListItemSpansByKindOfList) {
  struct Case {
    std::int32_t mode, from, to;
  };
  // Left edge 300, characters 8 wide, graphics area 10-600.
  const Case cases[] = {{1, 300, 572}, {4, 300, 572}, {8, 300, 540}, {9, 260, 600}, {21, 260, 600}};
  for (const Case& c : cases) {
    const ListItemSpan s = list_item_span(c.mode, 300, 8, 10, 600);
    EXPECT_EQ(s.from, c.from) << c.mode;
    EXPECT_EQ(s.to, c.to) << c.mode;
  }
}

TEST(PanelDecisions, PagesWrapAtBothEnds) {
  EXPECT_EQ(turned_page(3, 1, 3), 1);
  EXPECT_EQ(turned_page(1, -1, 3), 3);
  EXPECT_EQ(turned_page(1, 1, 3), 2);
  EXPECT_EQ(turned_page(1, 1, 1), 1);
}

TEST(PanelDecisions, WhatAClickOnAMenuBoxDoes) {
  struct Case {
    const char* text;
    std::int32_t key;
    bool macro_busy;
    MenuBoxAction::Kind kind;
    std::int32_t value;
  };
  const Case cases[] = {
      {">C", ']', false, MenuBoxAction::PAGE, 1},  // ']' turns forward like a click
      {">c", 'c', false, MenuBoxAction::PAGE, 1},
      {">C", '[', false, MenuBoxAction::PAGE, -1},
      {"|F", '[', false, MenuBoxAction::BACK, 0},
      {"|F", ']', false, MenuBoxAction::BACK, 0},
      {"|F", 'c', false, MenuBoxAction::KEYS, 0},
      {">BELL", 'c', false, MenuBoxAction::FUNCTION_KEY, 0x7F4B},
      {">MACLOAD", 'C', false, MenuBoxAction::FUNCTION_KEY, 0x7F50},
      {">MODALS", '[', false, MenuBoxAction::BACK, 0},
      {">Mdoors", 'c', false, MenuBoxAction::MACRO, 0},
      {">Mdoors", 'c', true, MenuBoxAction::KEYS, 0},  // a macro runs: its keystrokes are played
  };
  for (const Case& c : cases) {
    const MenuBoxAction a = menu_box_action(c.text, c.key, c.macro_busy);
    EXPECT_EQ(a.kind, c.kind) << c.text << " " << static_cast<char>(c.key);
    if (a.kind == MenuBoxAction::PAGE || a.kind == MenuBoxAction::FUNCTION_KEY) {
      EXPECT_EQ(a.value, c.value) << c.text;
    }
  }
}

TEST(PanelDecisions, MenuBoxGeometryOfAWindow768HighWithCells8By16) {
  // The lowest row spans y up 2.88 x 16 + 12 + 8 = 66 to 58.08 + 56 = 114;
  // the highest from 58.08 + 18 x 16 = 346 to 58.08 + 21 x 16 = 394.
  const MenuBoxCell low = menu_box_cell(6, 1, 768, 8, 16);
  EXPECT_EQ(low.top, 768 - 114);
  EXPECT_EQ(low.bottom, 768 - 66);
  EXPECT_EQ(low.left, 4);
  EXPECT_EQ(low.right, 92);
  const MenuBoxCell high = menu_box_cell(1, 3, 768, 8, 16);
  EXPECT_EQ(high.top, 768 - 394);
  EXPECT_EQ(high.bottom, 768 - 346);
  EXPECT_EQ(high.left, 196);
  EXPECT_EQ(high.right, 284);
  // Rows whose tops lie below the prompt area of 25 lines (768 - 16 x 27 = 336):
  // tops 114, 170, 226, 282 fit, 338 does not.
  EXPECT_EQ(menu_box_rows_fitting(768, 16, 25), 4);
  EXPECT_EQ(menu_box_rows_fitting(768, 16, 0), 6);
  // The highest row shown holds boxes 1-3.
  EXPECT_EQ(menu_box_number(3, 1, 4), 1);
  EXPECT_EQ(menu_box_number(6, 3, 4), 12);
  EXPECT_EQ(menu_box_number(2, 1, 4), 0);
  EXPECT_EQ(menu_box_number(1, 3, 6), 3);
}

// ---- Clicks while the reader waits ----

class PanelClicks : public ReaderWindowTest {
 protected:
  void SetUp() override {
    ReaderWindowTest::SetUp();
    SYSMOD = SysmodBlock{};
    use_prompt_screen();
    forget_listed_options();
    MBOXES = MboxesBlock{3, 1};
    reset_menu_box_tables();
    key_strings.menu_box_clicked = 0;
  }
  void TearDown() override {
    forget_listed_options();
    SYSMOD = SysmodBlock{};
    CMDSTA = CmdstaBlock{};
    reset_menu_box_tables();
    DeviceTest::TearDown();
  }

  // Posts the events and a closing 'x' where the last one was; the keys
  // returned before the 'x'.
  std::vector<std::int32_t> keys_before_x(std::initializer_list<std::array<std::int32_t, 3>> events) {
    std::array<std::int32_t, 3> last{0, 100, 100};
    for (const auto& e : events) {
      post_window_event(e[0], e[1], e[2]);
      last = e;
    }
    post_window_event('x', last[1], last[2]);
    std::vector<std::int32_t> got;
    for (int i = 0; i < 5; ++i) {
      EXPECT_TRUE(window_event_waiting());
      char k = 0;
      read_input_event(1, &k, 1);
      const std::int32_t key = static_cast<unsigned char>(k);
      if (key == 'x') break;
      got.push_back(key);
    }
    return got;
  }
};

// The drawing list of the front end: item 1 cannot be opened, item 2 is the
// drawing "bracket plate", sheet 2.
class ListPanelClicks : public PanelClicks {
 protected:
  void SetUp() override {
    PanelClicks::SetUp();
    ASSERT_EQ(openwork(dir_.str() + "/work.file"), 0);
    std::int32_t header[BLOCK_WORDS] = {};
    header[FRONT_END_STEP_WORD - 1] = 14;
    ASSERT_EQ(write_work_file_blocks(0, BLOCK_WORDS, header), 0);
    start_pick_list(100, 40);
    ASSERT_TRUE(add_pick_cell("DO NOT RETRIEVE", 0));
    ASSERT_TRUE(add_pick_cell("bracket plate", 2));
    SYSMOD.list_kind = 1;
    SYSMOD.screen_overlay = 2;
    std::memcpy(VIEWST.drawing_name, "typed                       ", 28);
    VIEWST.sheet_number = 5;
  }
  void TearDown() override {
    close_work_file();
    PanelClicks::TearDown();
  }
  std::int32_t recorded_step() {
    std::int32_t header[BLOCK_WORDS] = {};
    EXPECT_EQ(read_work_file_blocks(0, BLOCK_WORDS, header), 0);
    return header[FRONT_END_STEP_WORD - 1];
  }
  testsupport::TempDir dir_;
  static constexpr std::int32_t LINK = 150;  // a link of no command
};

TEST_F(ListPanelClicks, AnItemThatCannotBeOpenedOnlyHighlights) {
  // Item 1's row: y 56-71, x 100-372.
  EXPECT_TRUE(keys_before_x({{LEFT, 150, 60}}).empty());
  EXPECT_EQ(std::string(VIEWST.drawing_name, 5), "typed");
  EXPECT_EQ(VIEWST.sheet_number, 5);
  EXPECT_EQ(recorded_step(), 14);
}

TEST_F(ListPanelClicks, APickedDrawingIsOpenedByTheFrontEndFromItsRetrieveStep) {
  // The reader runs as a command would, in the link dispatcher; the front
  // end's entry only notes that it was entered.
  static bool front_end_entered;
  front_end_entered = false;
  const LinkEntry front_end = link_entry(0), waiting = link_entry(LINK);
  set_link_entry(0, [] {
    front_end_entered = true;
    clink(-1);
  });
  set_link_entry(LINK, [] {
    char k = 0;
    read_input_event(1, &k, 1);
    clink(-1);
  });
  post_window_event(LEFT, 150, 75);
  std::int32_t link = LINK;
  clink(link);
  set_link_entry(0, front_end);
  set_link_entry(LINK, waiting);
  EXPECT_TRUE(front_end_entered);
  EXPECT_EQ(std::string(VIEWST.drawing_name, 13), "bracket plate");
  EXPECT_EQ(VIEWST.sheet_number, 2);
  EXPECT_EQ(recorded_step(), 7);
  EXPECT_EQ(DRAWING_NAME_RECORD.view(), "bracket_plate_2.dwg");
}

TEST_F(ListPanelClicks, OutsideTheItemsOrWithoutAListingAClickIsAPick) {
  EXPECT_EQ(keys_before_x({{LEFT, 150, 100}}), std::vector<std::int32_t>{'c'});  // below the last item
  EXPECT_EQ(keys_before_x({{LEFT, 380, 75}}), std::vector<std::int32_t>{'c'});  // right of the name
  SYSMOD.screen_overlay = 0;  // the listing was painted over
  EXPECT_EQ(keys_before_x({{LEFT, 150, 75}}), std::vector<std::int32_t>{'c'});
  EXPECT_EQ(recorded_step(), 14);
}

// Options listed in the question column of a window 240 high with lines 16
// high: option n's base line lies (n + 1) x 16 below the top.
class OptionLineClicks : public PanelClicks {
 protected:
  void SetUp() override {
    PanelClicks::SetUp();
    build_prompt_layout(8, 16);
    prompt_layout() = saved_prompt_layout();
    CMDSTA.menu_list_mode = 1;  // options are listed
  }
  static std::int32_t line_y(std::int32_t n) { return (n + 1) * 16 - 6; }
};

TEST_F(OptionLineClicks, AClickOnAListedOptionIsItsKey) {
  struct Case {
    std::int32_t layout, option, key;
  };
  const Case cases[] = {{0, 1, '1'}, {0, 2, '2'}, {0, 10, '0'}, {0, 12, '@'}, {1, 12, '"'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    prompt_layout() = saved_prompt_layout();
    CMDSTA.key_layout = c.layout;
    list_menu_options(12, "A*B*C*D*E*F*G*H*I*J*K*L*");
    EXPECT_EQ(keys_before_x({{MOVE, 40, line_y(c.option)}, {LEFT, 40, line_y(c.option)}}),
              std::vector<std::int32_t>{c.key});
  }
}

TEST_F(OptionLineClicks, AMoveOnlyHighlightsAndAnsweredOptionsGiveNoKey) {
  list_menu_options(3, "Alpha*Beta*Gamma*");
  EXPECT_TRUE(keys_before_x({{MOVE, 40, line_y(2)}}).empty());
  EXPECT_EQ(keys_before_x({{LEFT, 40, line_y(5)}}), std::vector<std::int32_t>{'c'});  // below the options
  forget_listed_options();
  EXPECT_EQ(keys_before_x({{LEFT, 40, line_y(2)}}), std::vector<std::int32_t>{'c'});
}

// The menu-box layout in a window 768 high (the reader compares numbers
// only): all six rows shown, the page box ">C" is box 3 in the highest row
// at x 196-284, y 374-422; box 1 ("|F") at x 4-92.
class MenuBoxClicks : public PanelClicks {
 protected:
  void SetUp() override {
    PanelClicks::SetUp();
    SCRWIN.height = 768;
    CMDSTA.display_mode = 9;
    CMDSTA.link = 1;  // a command runs
    menu_box_rows = 6;
  }
  static constexpr std::int32_t ROW_Y = 400;
};

TEST_F(MenuBoxClicks, ThePageBoxTurnsThePageAndWraps) {
  struct Case {
    std::int32_t button, set_before, set_after;
  };
  const Case cases[] = {{RIGHT, 1, 2}, {LEFT, 1, 2}, {LEFT, 3, 1}, {BOTH, 1, 3}, {BOTH, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.button << " from " << c.set_before);
    show_menu_box_set(c.set_before);
    EXPECT_TRUE(keys_before_x({{c.button, 240, ROW_Y}}).empty());
    EXPECT_EQ(MBOXES.current_set, c.set_after);
  }
  // The page shown is set 1 again, and a click plays its boxes' keys.
  show_menu_box_set(2);
  EXPECT_EQ(std::string(key_strings.menu_box_keys[0].text, 3), "|F@");
  EXPECT_EQ(std::string(working_menu_boxes[0].keystrokes, 3), "|F@");
}

TEST_F(MenuBoxClicks, AKeystrokeBoxPlaysItsKeysAndBackOnItIsBack) {
  EXPECT_EQ(keys_before_x({{LEFT, 40, ROW_Y}}), std::vector<std::int32_t>{131});
  EXPECT_EQ(key_strings.menu_box_clicked, 1);
  key_strings.menu_box_clicked = 0;
  EXPECT_EQ(keys_before_x({{BOTH, 40, ROW_Y}}), std::vector<std::int32_t>{'['});
  EXPECT_EQ(keys_before_x({{RIGHT, 40, ROW_Y}}), std::vector<std::int32_t>{'['});
  EXPECT_EQ(key_strings.menu_box_clicked, 0);
}

TEST_F(MenuBoxClicks, BoxesAreNotShownOutsideTheMenuBoxLayoutOrBeforeACommand) {
  for (int variant = 0; variant < 2; ++variant) {
    if (variant == 0) CMDSTA.display_mode = 7;
    if (variant == 1) CMDSTA.link = 0;
    EXPECT_EQ(keys_before_x({{LEFT, 240, ROW_Y}}), std::vector<std::int32_t>{'c'});
    EXPECT_EQ(MBOXES.current_set, 1);
    TearDown();
    SetUp();
  }
}

}  // namespace
