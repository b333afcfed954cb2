// The pick preview over a store: where the arrow starts on a line and a full
// circle and which way it points, the line echo kept while the arrow stays,
// and the preview dropped when nothing is near or it is removed. The screen
// shows the top view at 10 pixels a unit, the model origin at pixel
// (100, 100), y counted upward.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>

#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/pick_preview.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/select/selection_set.h"
#include "engine/store/saved_state.h"
#include "engine/window/block_evtrec.h"
#include "engine/window/drawing_modes.h"
#include "engine/window/event_codes.h"
#include "engine/window/main_window.h"
#include "shell/device/graphics_device.h"
#include "tests/engine/select/select_fixture.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

constexpr float FULL_TURN = 6.2831855f;
constexpr std::int32_t HEIGHT = 800;

// A pointer move to the pixel (x, y upward) with the preview following it.
void move_to(std::int32_t x, std::int32_t y) {
  EVTREC.last_pointer[0] = static_cast<std::int16_t>(x);
  EVTREC.last_pointer[1] = static_cast<std::int16_t>(HEIGHT - y);
  preview_nearest_entity(1);
}

class PickPreview : public SelectFixture {
 protected:
  void SetUp() override {
    SelectFixture::SetUp();
    start_nearest_pick_words();
    VIEWST.window_height = HEIGHT;
    ICNTL.pick_preview = 2;
    reset_pick_preview();
  }
  void TearDown() override {
    reset_pick_preview();
    SelectFixture::TearDown();
  }
  std::int32_t line(float x1, float y1, float x2, float y2) {
    return make_entity({TYPE_LINE, {}, {0, 1, x1, y1, 0, x2, y2, 0}, 0});
  }
};

struct ArrowCase {
  const char* where;
  std::int32_t pointer[2];
  std::int32_t start[2];
  std::int32_t tip[2];
};

void expect_arrow(const ArrowCase& c) {
  SCOPED_TRACE(c.where);
  move_to(c.pointer[0], c.pointer[1]);
  std::int32_t start[2] = {0, 0}, tip[2] = {0, 0};
  ASSERT_TRUE(preview_arrow_start(start, tip));
  EXPECT_EQ(start[0], c.start[0]);
  EXPECT_EQ(start[1], c.start[1]);
  // The tip is 16 pixels off, rounded to a pixel.
  EXPECT_LE(std::abs(tip[0] - c.tip[0]), 1) << tip[0];
  EXPECT_LE(std::abs(tip[1] - c.tip[1]), 1) << tip[1];
}

TEST_F(PickPreview, OnALineTheArrowStartsAtTheNearerEndOrTheMidpointAndPointsAlongOrAcrossIt) {
  line(0, 0, 20, 0);  // pixels (100, 100) to (300, 100)
  const ArrowCase cases[] = {
      // Near an end: along the line, away from it.
      {"near the start", {108, 103}, {100, 100}, {84, 100}},
      {"near the end", {292, 97}, {300, 100}, {316, 100}},
      // Near the middle: across the line, to its left.
      {"near the middle", {195, 104}, {200, 100}, {200, 116}},
  };
  for (const ArrowCase& c : cases) expect_arrow(c);
}

TEST_F(PickPreview, OnAFullCircleTheArrowStartsAtTheNearestOfItsMarkedPoints) {
  // Centre (50, 50), radius 5: pixel (600, 600), 50 pixels.
  make_entity({TYPE_ARC, {}, {0, FULL_TURN, 50, 50, 0, 5}, 0});
  const ArrowCase cases[] = {
      {"near the top", {602, 647}, {600, 650}, {600, 666}},
      {"near the left", {553, 598}, {550, 600}, {534, 600}},
      {"near the bottom", {598, 553}, {600, 550}, {600, 534}},
      {"near the centre", {603, 598}, {600, 600}, {611, 611}},
  };
  for (const ArrowCase& c : cases) expect_arrow(c);
}

TEST_F(PickPreview, TheLineEchoStaysThroughMovesThatLeaveTheArrowWhereItWas) {
  line(0, 0, 20, 0);
  move_to(108, 103);
  std::int32_t start[2];
  ASSERT_TRUE(preview_arrow_start(start));
  // The echo drawn to the arrow's start.
  echo_points.x[1] = start[0];
  echo_points.y[1] = start[1];
  EXPECT_TRUE(preview_holds_line_echo());
  // A move that keeps the same start keeps holding.
  move_to(110, 104);
  EXPECT_TRUE(preview_holds_line_echo());
  // The arrow going to the midpoint does not.
  move_to(195, 104);
  EXPECT_FALSE(preview_holds_line_echo());
}

TEST_F(PickPreview, NothingPickableNearAndRemovalDropTheArrow) {
  line(0, 0, 20, 0);
  move_to(108, 103);
  std::int32_t start[2];
  ASSERT_TRUE(preview_arrow_start(start));
  // Points only: the line is no candidate any more.
  std::fill(std::begin(CMDSTA.type_mask), std::end(CMDSTA.type_mask), 0);
  CMDSTA.type_mask[0] = 1 << TYPE_POINT;
  move_to(108, 103);
  EXPECT_FALSE(preview_arrow_start(start));
  EXPECT_FALSE(preview_holds_line_echo());

  eg02(1);
  move_to(108, 103);
  ASSERT_TRUE(preview_arrow_start(start));
  preview_nearest_entity(2);
  EXPECT_FALSE(preview_arrow_start(start));
}

TEST_F(PickPreview, HighlightOnlyShowsNoArrow) {
  ICNTL.pick_preview = 1;
  line(0, 0, 20, 0);
  move_to(108, 103);
  std::int32_t start[2];
  EXPECT_FALSE(preview_arrow_start(start));
}

// ---- On the screen ----

// The preview on an off-screen window, driven as the input reader drives it
// on pointer moves, with the rubber line of a line command.
class PickPreviewOnScreen : public PickPreview {
 protected:
  void SetUp() override {
    PickPreview::SetUp();
    ensure_application();
    ICNTL.display_type = 8;
    window_x = window_y = 0;
    window_width = 400;
    window_height = VIEWST.window_height = 300;
    create_main_window("drawing");
    ASSERT_TRUE(graphics_device_exists());
    set_viewport_clip(0, 0, window_width, window_height);
    height = window_height;
  }
  void TearDown() override {
    shut_down_window_layer();
    PickPreview::TearDown();
  }
  // One pointer move the way the reader handles it.
  void move(std::int32_t x, std::int32_t y) const {
    EVTREC.code = static_cast<std::int16_t>(EVENT_CODE_POINTER);
    EVTREC.last_pointer[0] = static_cast<std::int16_t>(x);
    EVTREC.last_pointer[1] = static_cast<std::int16_t>(height - y);
    set_highlight_colour(8);
    if (echo_drawn == 1) redraw_drag_echo();
    preview_nearest_entity(1);
    draw_current_echo();
    set_highlight_colour(15);
    draw_echo_crosshair();
    echo_drawn = 1;
  }
  // A key ends the wait: the echo and the preview go.
  static void key() {
    EVTREC.code = 'c';
    set_highlight_colour(8);
    redraw_drag_echo();
    preview_nearest_entity(2);
    set_highlight_colour(15);
  }
  static QImage& canvas() { return graphics_device()->canvas; }

  std::int32_t height = 0;
};

TEST_F(PickPreviewOnScreen, MovesOverTheLineAndAwayAndTheEndOfTheWaitLeaveTheScreenAsItWas) {
  const std::int32_t id = line(0, 0, 20, 0);  // pixels (100, 100) to (300, 100)
  gru12a(id, 0);
  const QImage before = canvas().copy();
  // The rubber line of a line command, anchored at (200, 200).
  SYSMOD.menu_mode = ECHO_LINE;
  SYSMOD.echo_anchor[0] = 200;
  SYSMOD.echo_anchor[1] = height - 200;
  struct Move {
    std::int32_t x, y;
    std::int32_t start_x;  // where the arrow starts on the line (y 100)
  };
  const Move moves[] = {{108, 103, 100}, {110, 104, 100}, {111, 104, 100}, {195, 104, 200},
                        {196, 103, 200}, {290, 98, 300},  {110, 103, 100}, {112, 103, 100}};
  for (const Move& m : moves) {
    move(m.x, m.y);
    std::int32_t start[2] = {0, 0};
    ASSERT_TRUE(preview_arrow_start(start)) << m.x;
    EXPECT_EQ(start[0], m.start_x);
    // The rubber line runs from the anchor to the arrow's start: its middle
    // is on the screen.
    const int mid_x = (200 + m.start_x) / 2, mid_y = height - 150;
    EXPECT_NE(canvas().pixel(mid_x, mid_y), before.pixel(mid_x, mid_y)) << m.x << ", " << m.y;
  }
  key();
  EXPECT_TRUE(canvas() == before);
}

}  // namespace
