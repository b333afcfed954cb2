// The dynamic view's quick redraw: recorded points of the display-list file
// drawn on the window through the current mapping, looked at pixel by pixel.
#include <QColor>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/display/block_dspscr.h"
#include "engine/display/display_list_replay.h"
#include "engine/store/display_list_file.h"
#include "engine/store/saved_state.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/drawing_modes.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

constexpr std::int32_t MOVE = 3, DRAW = 2;

class DisplayListReplayTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    saved_viewst_ = VIEWST;
    saved_cmdsta_ = CMDSTA;
    saved_dspscr_ = DSPSCR;
    // One unit a pixel, no offset, the whole window as the graphics area.
    const float identity[8] = {1, 0, 0, 0, 0, 1, 0, 0};
    std::copy(identity, identity + 8, VIEWST.world_to_pixel);
    VIEWST.screen_min[0] = VIEWST.screen_min[1] = 0;
    VIEWST.screen_max[0] = WIDTH - 1;
    VIEWST.screen_max[1] = HEIGHT - 1;
    CMDSTA.display_mode = 0;
    CMDSTA.screen_origin_mode = 0;
    DSPSCR.screen_colour = -1;
    // What each pen colour looks like, drawn by the window layer itself.
    for (const std::int32_t c : {1, 2, 3, 4, 5, 6, 17}) {
      set_drawing_colour(c);
      std::int32_t x[] = {0}, y[] = {HEIGHT - 1};
      draw_polyline(x, y, 0);
      pen_rgb_[c] = pixel(0, 1);
    }
    canvas().fill(QColor::fromRgb(background()));
    reset_display_list_replay();
    open_display_list_file();
  }
  void TearDown() override {
    delete_display_list_file();
    reset_display_list_replay();
    VIEWST = saved_viewst_;
    CMDSTA = saved_cmdsta_;
    DSPSCR = saved_dspscr_;
    DeviceTest::TearDown();
  }

  static void record(float x, float y, std::int32_t pen, std::int32_t colour) {
    write_display_list_record({x, y, 0.0f, pen, colour});
  }
  // The pixel at engine position (x, y up).
  static std::uint32_t at(int x, int y) { return pixel(x, HEIGHT - y); }
  static std::uint32_t background() { return engine_colour(0); }
  // The pixel colour of pen colour c (1-6 and 17).
  std::uint32_t pen(std::int32_t c) const { return pen_rgb_.at(c); }

  ViewstBlock saved_viewst_{};
  CmdstaBlock saved_cmdsta_{};
  DspscrBlock saved_dspscr_{};
  std::map<std::int32_t, std::uint32_t> pen_rgb_;
};

TEST_F(DisplayListReplayTest, RecordsAreDrawnInTheirColoursThroughTheMapping) {
  // Colour 2 as itself, colour 8 as engine colour 17.
  record(10, 50, MOVE, 2);
  record(60, 50, DRAW, 2);
  record(60, 100, DRAW, 2);
  record(100, 20, MOVE, 8);
  record(100, 80, DRAW, 8);
  record(140, 80, DRAW, 8);
  std::int32_t valid = 0;
  replay_display_list(valid);
  EXPECT_EQ(valid, 1);
  EXPECT_EQ(at(35, 50), pen(2));
  EXPECT_EQ(at(60, 75), pen(2));
  EXPECT_EQ(at(100, 50), pen(17));
  EXPECT_EQ(at(120, 80), pen(17));
  // Nothing joins the two strokes across the move.
  EXPECT_EQ(at(80, 75), background());

  // The mapping scales by 2 and moves right by 5: the same records land elsewhere.
  const float doubled[8] = {2, 0, 0, 5, 0, 2, 0, 0};
  std::copy(doubled, doubled + 8, VIEWST.world_to_pixel);
  replay_display_list(valid);
  EXPECT_EQ(at(75, 100), pen(2));  // (35, 50) doubled, moved right by 5
  EXPECT_EQ(at(35, 50), background()) << "the graphics area is erased first";
}

TEST_F(DisplayListReplayTest, PenCarryAcrossColourChangesAndMoves) {
  // A lone pair flushed by a colour change carries no pen on: the next draw
  // starts afresh.
  record(10, 10, MOVE, 1);
  record(50, 10, DRAW, 1);
  record(50, 60, DRAW, 2);
  // A longer stroke flushed by a colour change: the next draw joins its end.
  record(100, 10, MOVE, 1);
  record(140, 10, DRAW, 1);
  record(140, 30, DRAW, 1);
  record(200, 30, DRAW, 2);
  // Two moves in a row: the second replaces the first.
  record(10, 200, MOVE, 3);
  record(60, 150, MOVE, 3);
  record(110, 150, DRAW, 3);
  std::int32_t valid = 0;
  replay_display_list(valid);
  EXPECT_EQ(at(30, 10), pen(1));
  EXPECT_EQ(at(50, 35), background());
  EXPECT_EQ(at(140, 20), pen(1));
  EXPECT_EQ(at(170, 30), pen(2));
  EXPECT_EQ(at(35, 175), background());
  EXPECT_EQ(at(85, 150), pen(3));
}

TEST_F(DisplayListReplayTest, AFullPointBufferIsFlushedWithoutAGap) {
  // 1,024 points at one pixel fill the buffer; the 1,025th draw must still
  // join the last of them.
  record(10, 10, MOVE, 4);
  for (int k = 0; k < 1023; ++k) record(10, 10, DRAW, 4);
  record(210, 110, DRAW, 4);
  std::int32_t valid = 0;
  replay_display_list(valid);
  EXPECT_EQ(at(110, 60), pen(4));
}

TEST_F(DisplayListReplayTest, TheMemoryCopyHoldsTenThousandRecordsAndNoMore) {
  struct Case {
    int records;
    bool from_memory;
  };
  for (const Case c : {Case{10000, true}, Case{10001, false}}) {
    SCOPED_TRACE(c.records);
    reset_display_list_replay();
    open_display_list_file();
    record(20, 40, MOVE, 5);
    for (int k = 1; k < c.records; ++k) record(20 + (k % 2) * 100.0f, 40, DRAW, 5);
    std::int32_t valid = 0;
    replay_display_list(valid);
    ASSERT_EQ(at(70, 40), pen(5));
    // The file is emptied: a replay from memory still shows the line, one
    // from the file shows nothing.
    open_display_list_file();
    replay_display_list(valid);
    EXPECT_EQ(at(70, 40) == pen(5), c.from_memory);
    // A changed file is read again.
    record(20, 120, MOVE, 6);
    record(120, 120, DRAW, 6);
    valid = 0;
    replay_display_list(valid);
    EXPECT_EQ(at(70, 120), pen(6));
    EXPECT_EQ(at(70, 40), background());
  }
}

TEST_F(DisplayListReplayTest, ScreenShiftsOfTheMenuAndOriginModes) {
  struct Case {
    std::int32_t display_mode, origin_mode, x;
  };
  for (const Case c : {Case{9, 0, 302}, Case{9, 18, 10}, Case{0, 0, 10}}) {
    SCOPED_TRACE(c.x);
    CMDSTA.display_mode = c.display_mode;
    CMDSTA.screen_origin_mode = c.origin_mode;
    reset_display_list_replay();
    open_display_list_file();
    record(10, 50, MOVE, 2);
    record(10, 90, DRAW, 2);
    std::int32_t valid = 0;
    replay_display_list(valid);
    EXPECT_EQ(at(c.x, 70), pen(2));
  }
}

TEST_F(DisplayListReplayTest, ViewResultsOnlyShowsTheBitmapAtTheEnd) {
  SYSMOD.buffering_mode = 1;
  record(30, 30, MOVE, 2);
  record(130, 30, DRAW, 2);
  std::int32_t valid = 0;
  replay_display_list(valid);
  EXPECT_EQ(at(80, 30), pen(2));
  // The next picture replaces the last one whole.
  open_display_list_file();
  record(30, 130, MOVE, 3);
  record(130, 130, DRAW, 3);
  valid = 0;
  replay_display_list(valid);
  EXPECT_EQ(at(80, 130), pen(3));
  EXPECT_EQ(at(80, 30), background());
}

}  // namespace
