// The status-line fields: where they lie, and what a click on one does to
// the modals while the input reader waits, on an off-screen window.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "engine/display/block_dspscr.h"
#include "engine/display/block_scrwin.h"
#include "engine/exec/block_autosv.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/preferences_file.h"
#include "engine/prompt/block_digsta.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/input_reader.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/prompt/prompt_tables.h"
#include "engine/prompt/status_line_fields.h"
#include "engine/store/block_adcom.h"
#include "engine/store/saved_state.h"
#include "engine/window/block_evtrec.h"
#include "engine/window/window_events.h"
#include "engine/window/window_layer.h"
#include "tests/engine/prompt/reader_window_fixture.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

// The labels' x in eighths of a character width, as the status line lays them out.
constexpr std::int32_t LABEL_X[12] = {0, 80, 180, 330, 545, 730, 850, 0, 180, 390, 600, 820};

// ---- Geometry ----

TEST(StatusLineGeometry, RowsAndFieldsOfAWindow768HighWithCharacterCells8By16) {
  const StatusLineGeometry g = status_line_geometry(768, 8, 16, false, LABEL_X);
  // Top 768 - trunc(3.6 x 16 + 8); row 1 ends at 768 - trunc(2.1 x 16) - 6,
  // row 2 at 768 - 0.5 x 16 - 6, each one line high.
  EXPECT_EQ(g.top, 703);
  EXPECT_EQ(g.row_top[0], 713);
  EXPECT_EQ(g.row_bottom[0], 729);
  EXPECT_EQ(g.row_top[1], 738);
  EXPECT_EQ(g.row_bottom[1], 754);
  struct Case {
    std::int32_t x, y, field;
  };
  const Case cases[] = {
      {11, 720, FIELD_PEN},  // the pen label at 2 w = 16, its box 5 pixels left
      {10, 720, 0},
      {91, 720, FIELD_PEN},  // the shared edge belongs to the first box
      {92, 720, FIELD_LEVEL},
      {191, 713, FIELD_LEVEL},
      {192, 729, FIELD_COLOUR},
      {600, 720, FIELD_WEIGHT},
      {741, 720, FIELD_WEIGHT},  // Z's label at 730 / 8 x 8 + 16 = 746
      {742, 720, FIELD_DEPTH},
      {861, 720, FIELD_DEPTH},
      {862, 720, FIELD_WORK_VIEW},
      {971, 720, FIELD_WORK_VIEW},  // WrkView reaches 110 eighths past its label at 866
      {972, 720, 0},
      {40, 712, 0},  // above row 1
      {40, 730, 0},  // between the rows
      {40, 745, FIELD_ZOOM},
      {191, 745, FIELD_ZOOM},
      {192, 745, FIELD_CHAR_SIZE},
      {500, 745, FIELD_DECIMALS},
      {700, 745, FIELD_CONSTRUCTION_VIEW},
      {831, 745, FIELD_CONSTRUCTION_VIEW},
      {832, 745, FIELD_AUTOSAVE},
      {971, 745, FIELD_AUTOSAVE},  // 140 eighths past the label at 836
      {972, 745, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(status_field_at(g, c.x, c.y), c.field) << c.x << ", " << c.y;
}

TEST(StatusLineGeometry, TheMenuBoxLayoutHasShorterLines) {
  // The line height for the rows is trunc(16 x 0.813) = 13.
  const StatusLineGeometry g = status_line_geometry(768, 8, 16, true, LABEL_X);
  EXPECT_EQ(g.top, 768 - 54);
  EXPECT_EQ(g.row_bottom[0], 768 - 22 - 6);
  EXPECT_EQ(g.row_top[0], 768 - 22 - 6 - 16);
  EXPECT_EQ(g.row_bottom[1], 768 - 4 - 6);
}

TEST(StatusLineDecisions, ValuesWrapAtBothEnds) {
  struct Case {
    std::int32_t value, delta, lowest, highest, made;
  };
  const Case cases[] = {
      {15, 1, 0, 15, 0}, {0, -1, 0, 15, 15}, {7, 1, 0, 15, 8}, {1023, 1, 0, 1023, 0}, {0, -1, 0, 1023, 1023},
      {14, 1, 0, 14, 0}, {6, 1, 0, 6, 0},    {3, 1, 1, 3, 1},  {1, -1, 1, 3, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(step_wrapped(c.value, c.delta, c.lowest, c.highest), c.made) << c.value;
}

TEST(StatusLineDecisions, CharacterSizesStayInRangeAtPaperSize) {
  struct Case {
    float size, delta, scale;
    bool metric;
    float made;
  };
  const Case cases[] = {
      {0.5f, 0.0625f, 1, false, 0.5625f},
      {1.0f, 0.0625f, 1, false, 0.0625f},  // past one inch: 1/16
      {0.0625f, -0.0625f, 1, false, 1.0f},  // nothing left: one inch
      {0.5f, 0.0625f, 2, false, 0.03125f},  // 1 + 1/16 at paper size, stored halved
      {25, 1, 1, true, 1},  // past 25 mm: 1 mm
      {1, -1, 1, true, 25},
      {3, 1, 1, true, 4},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(stepped_char_size(c.size, c.delta, c.scale, c.metric), c.made);
}

// ---- Clicks while the reader waits ----

// A window 320 x 240 with character cells 8 x 16: the first row spans y
// 185-201 and the second 210-226; the pen field starts at x 11, the level
// field at 92, the depth field at 742, zoom at 11 of the second row,
// autosave at 832 (past the window's edge: the reader only compares numbers).
class StatusLineClicks : public ReaderWindowTest {
 protected:
  static constexpr std::int32_t ROW1 = 195, ROW2 = 218;

  void SetUp() override {
    ReaderWindowTest::SetUp();
    ADCOM = AdcomBlock{};
    AUTOSV = AutosvBlock{};
    use_prompt_screen();
    VIEWST.screen_min[1] = 50;
    VIEWST.zoom = 1;
    CMDSTA.units_scale = 1;
    CMDSTA.drafting_scale_factor = 1;
    SYSMOD.status_line = 1;
    std::copy(std::begin(LABEL_X), std::end(LABEL_X), status_field_x);
    reset_preference_slots();
    returned.clear();
  }
  void TearDown() override {
    // A timed save left on, a fixed preference or the status line would
    // reach the tests that run after these.
    AUTOSV = AutosvBlock{};
    reset_preference_slots();
    SYSMOD.status_line = 0;
    SYSMOD.modals_changed = 0;
    CMDSTA = CmdstaBlock{};
    DeviceTest::TearDown();
  }

  // Posts the events, then a plain key, and reads until that key comes.
  std::int32_t keys_until_x(std::initializer_list<std::array<std::int32_t, 3>> events) {
    for (const auto& e : events) post_window_event(e[0], e[1], e[2]);
    post_window_event('x', 100, 100);
    std::int32_t key = 0;
    for (int i = 0; i < 5 && key != 'x'; ++i) {
      EXPECT_TRUE(window_event_waiting());
      char k = 0;
      read_input_event(1, &k, 1);
      key = static_cast<unsigned char>(k);
      if (key != 'x') returned.push_back(key);
    }
    return key;
  }
  std::vector<std::int32_t> returned;  // keys other than the closing 'x'
};

TEST_F(StatusLineClicks, AClickStepsTheFieldUnderThePointerAndTheWaitGoesOn) {
  constexpr std::int32_t LEFT = 0x7F20, BOTH = 0x7F21, RIGHT = 0x7F22;
  struct Case {
    const char* what;
    std::int32_t button, x, y;
    std::int32_t pen_before, level_before, position_request;
    std::int32_t pen, level;
    float zoom;
  };
  const Case cases[] = {
      {"click on the pen field steps the pen", LEFT, 40, ROW1, 3, 0, 1, 4, 0, 1},
      {"']' on the pen field at pen 16 gives pen 1", RIGHT, 40, ROW1, 15, 0, 1, 0, 0, 1},
      {"'[' on the pen field at pen 1 gives pen 16", BOTH, 40, ROW1, 0, 0, 1, 15, 0, 1},
      {"']' on the level field at 1023 gives 0", RIGHT, 120, ROW1, 0, 1023, 1, 0, 0, 1},
      {"'[' on the level field at 0 gives 1023", BOTH, 120, ROW1, 0, 0, 1, 0, 1023, 1},
      {"a click on the zoom field doubles the zoom", LEFT, 40, ROW2, 0, 0, 1, 0, 0, 2},
      {"']' on the zoom field doubles it too", RIGHT, 40, ROW2, 0, 0, 1, 0, 0, 2},
      {"'[' on the zoom field halves it", BOTH, 40, ROW2, 0, 0, 1, 0, 0, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ADCOM.current_pen = c.pen_before;
    ADCOM.current_level = c.level_before;
    EVTREC.position_request = c.position_request;
    EXPECT_EQ(keys_until_x({{c.button, c.x, c.y}}), 'x');
    EXPECT_TRUE(returned.empty()) << "the click ended the wait with key " << returned.front();
    EXPECT_EQ(ADCOM.current_pen, c.pen);
    EXPECT_EQ(ADCOM.current_level, c.level);
    EXPECT_FLOAT_EQ(VIEWST.zoom, c.zoom);
    EXPECT_EQ(SYSMOD.modals_changed, 1);
    TearDown();
  }
  SetUp();
}

TEST_F(StatusLineClicks, WhileAPositionIsAskedTheZoomFieldDoesNothingButAutosaveStillSteps) {
  EVTREC.position_request = 2;
  // The graphics area reaches over the status line: the click on the zoom
  // field is an ordinary pick there.
  VIEWST.screen_min[1] = 10;
  EXPECT_EQ(keys_until_x({{0x7F20, 40, ROW2}}), 'x');
  EXPECT_EQ(returned, std::vector<std::int32_t>{'c'});
  EXPECT_FLOAT_EQ(VIEWST.zoom, 1);
  EXPECT_EQ(SYSMOD.modals_changed, 0);

  returned.clear();
  EXPECT_EQ(keys_until_x({{0x7F20, 900, ROW2}}), 'x');
  EXPECT_TRUE(returned.empty());
  EXPECT_EQ(AUTOSV.mode, 1);
}

TEST_F(StatusLineClicks, TheDepthFieldGivesTheKeyDAndAMoveOnlyHighlights) {
  EXPECT_EQ(keys_until_x({{0x7F00, 40, ROW1}}), 'x');
  EXPECT_TRUE(returned.empty());
  EXPECT_EQ(ADCOM.current_pen, 0);

  returned.clear();
  post_window_event(0x7F00, 800, ROW1);
  EXPECT_EQ(keys_until_x({{0x7F20, 800, ROW1}}), 'x');
  EXPECT_EQ(returned, std::vector<std::int32_t>{'D'});
}

TEST_F(StatusLineClicks, APreferenceThatFixesAutosaveIgnoresTheClick) {
  PREFS.fixed[16 - 1] = 1;
  EXPECT_EQ(keys_until_x({{0x7F20, 900, ROW2}}), 'x');
  EXPECT_TRUE(returned.empty());
  EXPECT_EQ(AUTOSV.mode, 0);
}

TEST_F(StatusLineClicks, NothingHappensInDialogModeOrWithoutTheStatusLine) {
  for (int variant = 0; variant < 2; ++variant) {
    SetUp();
    if (variant == 0) ICNTL.dialog_mode = 1;
    if (variant == 1) SYSMOD.status_line = 0;
    ADCOM.current_pen = 3;
    EXPECT_EQ(keys_until_x({{0x7F20, 40, ROW1}}), 'x');
    EXPECT_EQ(returned, std::vector<std::int32_t>{'c'});
    EXPECT_EQ(ADCOM.current_pen, 3);
    TearDown();
  }
  SetUp();
}

}  // namespace
