// Pointer echo on an off-screen window: every figure drawn again vanishes,
// the figures' geometry, the hover highlight and the cursor readout.
#include <gtest/gtest.h>

#include <QImage>

#include "engine/exec/block_icntl.h"
#include "engine/prompt/cursor_readout.h"
#include "engine/prompt/pick_preview.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/store/saved_state.h"
#include "engine/window/block_evtrec.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/drawing_modes.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

// ---- Geometry ----

TEST(EchoGeometry, AxisLineFollowsTheLargerOffsetAndATieIsVertical) {
  // The offsets are compared by size, without their signs: (55, 10) is 5 right and 40 back in y,
  // so x stays at 50. The last case, -30 against 30, is still a tie.
  const ScreenPoint a{50, 50};
  EXPECT_EQ(axis_line_end(a, {90, 60}), (ScreenPoint{90, 50}));
  EXPECT_EQ(axis_line_end(a, {55, 10}), (ScreenPoint{50, 10}));
  EXPECT_EQ(axis_line_end(a, {80, 80}), (ScreenPoint{50, 80}));
  EXPECT_EQ(axis_line_end(a, {20, 80}), (ScreenPoint{50, 80}));
}

TEST(EchoGeometry, ProjectedLineEndsAtTheFootOfThePerpendicular) {
  // Line at 45 degrees through the anchor: the foot of (10, 0) is (5, 5).
  EXPECT_EQ(projected_line_end({0, 0}, {20, 20}, {10, 0}), (ScreenPoint{5, 5}));
  // The second point only gives the direction; the end may lie anywhere along the line. With no
  // direction to project on, as in the last case, the pointer itself is the end.
  EXPECT_EQ(projected_line_end({10, 10}, {10, 90}, {40, 30}), (ScreenPoint{10, 30}));  // vertical
  EXPECT_EQ(projected_line_end({10, 10}, {90, 10}, {40, 30}), (ScreenPoint{40, 10}));  // horizontal
  EXPECT_EQ(projected_line_end({10, 10}, {10, 10}, {40, 30}), (ScreenPoint{40, 30}));  // no line
}

TEST(EchoGeometry, FixedBoxNeverGoesBelowTheWindowBottom) {
  std::int32_t x[8], y[8];
  fixed_box_points({20, 30}, 40, 10, x, y);
  // The eight points are four sides of two points each, so the corners between sides appear twice.
  // The last side stops at y = 31, one pixel short of the first corner at 30, and the outline does
  // not meet its own start again.
  const std::int32_t want_x[8] = {20, 60, 60, 60, 60, 20, 20, 20};
  const std::int32_t want_y[8] = {30, 30, 30, 40, 40, 40, 40, 31};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(x[i], want_x[i]) << i;
    EXPECT_EQ(y[i], want_y[i]) << i;
  }
  // Corner at -15 and height 10 put the top at -5, also below the window. Both are raised to 0,
  // which leaves a flat box and not one moved up whole.
  fixed_box_points({20, -15}, 40, 10, x, y);
  for (int i = 0; i < 8; ++i) EXPECT_GE(y[i], 0) << i;
  EXPECT_EQ(y[0], 0);
  EXPECT_EQ(y[3], 0);  // the top too
}

TEST(EchoGeometry, RubberCircleRadiusIsCutToWholePixels) {
  EXPECT_EQ(rubber_circle_radius({0, 0}, {3, 4}), 5);
  EXPECT_EQ(rubber_circle_radius({0, 0}, {5, 5}), 7);  // 7.07
  EXPECT_EQ(rubber_circle_radius({10, 10}, {10, 10}), 0);
}

TEST(PickPreviewArrow, OnALineTheArrowStartsAtTheNearerOfEndAndMidpoint) {
  const float end[2] = {0, 0}, mid[2] = {10, 0};
  struct Case {
    float pointer[2];
    std::int32_t kind;
    float x;
  };
  // End and midpoint are 10 apart, so the change comes at x = 5, and the tie there goes to the
  // end. At 6 the midpoint is 4 away and the end 6.
  const Case cases[] = {{{3, 1}, ARROW_AT_END, 0}, {{6, 0}, ARROW_ACROSS_MIDPOINT, 10}, {{5, 0}, ARROW_AT_END, 0}};
  for (const Case& c : cases) {
    const ArrowStart s = line_arrow_start(end, mid, c.pointer);
    EXPECT_EQ(s.kind, c.kind) << c.pointer[0];
    EXPECT_EQ(s.point[0], c.x) << c.pointer[0];
  }
}

TEST(PickPreviewArrow, OnAFullCircleTheNearestCandidateWinsAndATieKeepsTheEarlier) {
  const float end[2] = {10, 0}, centre[2] = {0, 0};
  struct Case {
    float pointer[2];
    std::int32_t kind;
    float x, y;
  };
  // The last pointer, (5, 5), is equally far from the end, the top and the centre (squared
  // distance 50 each), and the end wins as the earliest candidate. (0, -12) shows that a pointer
  // outside the circle is handled alike.
  const Case cases[] = {
      {{9, 1}, ARROW_AT_END, 10, 0},  {{1, 9}, ARROW_UP, 0, 10},      {{-9, -1}, ARROW_LEFT, -10, 0},
      {{0, -12}, ARROW_DOWN, 0, -10}, {{1, 1}, ARROW_DIAGONAL, 0, 0}, {{5, 5}, ARROW_AT_END, 10, 0},
  };
  for (const Case& c : cases) {
    const ArrowStart s = circle_arrow_start(end, centre, 10, c.pointer);
    EXPECT_EQ(s.kind, c.kind) << c.pointer[0] << "," << c.pointer[1];
    EXPECT_EQ(s.point[0], c.x) << c.pointer[0] << "," << c.pointer[1];
    EXPECT_EQ(s.point[1], c.y) << c.pointer[0] << "," << c.pointer[1];
  }
}

TEST(PickPreviewArrow, DirectionsOfTheArrowKinds) {
  struct Case {
    std::int32_t kind;
    float tangent[2];
    float t, r0, r1;
    float x, y;
  };
  // The tangent (3, 4) has length 5, which gives (0.6, 0.8) along the line and (-0.8, 0.6) to its
  // left. With t = 1 the test reads 1 < 0 and the direction is kept; with t = 0 it reads 0 < 1 and
  // it is reversed. A zero tangent must give (0, 0), not a division by zero. The circle's own
  // kinds do not need the tangent.
  const Case cases[] = {
      {ARROW_AT_END, {3, 4}, 1, 0, 1, 0.6f, 0.8f},
      {ARROW_AT_END, {3, 4}, 0, 0, 1, -0.6f, -0.8f},  // |t - r0| < |r1| - t: reversed
      {ARROW_ACROSS_MIDPOINT, {3, 4}, 0, 0, 0, -0.8f, 0.6f},
      {ARROW_ACROSS_MIDPOINT, {-3, 4}, 0, 0, 0, 0.8f, 0.6f},  // tangent pointing left: reversed
      {ARROW_AT_END, {0, 0}, 0, 0, 1, 0, 0},
      {ARROW_UP, {0, 0}, 0, 0, 0, 0, 1},
      {ARROW_LEFT, {0, 0}, 0, 0, 0, -1, 0},
      {ARROW_DOWN, {0, 0}, 0, 0, 0, 0, -1},
      {ARROW_DIAGONAL, {0, 0}, 0, 0, 0, 0.70710678f, 0.70710678f},
  };
  for (const Case& c : cases) {
    float d[2];
    arrow_direction(c.kind, c.tangent, c.t, c.r0, c.r1, d);
    EXPECT_NEAR(d[0], c.x, 1e-6) << c.kind << " " << c.tangent[0];
    EXPECT_NEAR(d[1], c.y, 1e-6) << c.kind << " " << c.tangent[0];
  }
}

// ---- On the window ----

class EchoTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    EVTREC = EvtrecBlock{};
    // The block is cleared before its width and height are filled in; the other way round the
    // sizes would be lost. The scenery comes last, so it is already on the canvas when a test
    // takes its first copy.
    VIEWST = ViewstBlock{};
    CMDSTA = CmdstaBlock{};
    ATTMOD = AttmodBlock{};
    VIEWST.window_width = WIDTH;
    VIEWST.window_height = HEIGHT;
    reset_pointer_echo();
    draw_scenery();
  }

  // Something under the echoes, so that restoring is tested on more than a
  // plain background.
  void draw_scenery() {
    set_drawing_colour(3);
    std::int32_t box[] = {40, 30, 200, 120, 60, 190};
    std::int32_t count = 3;
    fill_polygons(1, &count, box);
    set_drawing_colour(2);
    std::int32_t x[] = {0, WIDTH - 1}, y[] = {HEIGHT - 100, HEIGHT - 100};
    draw_polyline(x, y, 1);
  }

  // Pointer y counts downward from the top of the window, while echo_points.y counts upward. A
  // pointer y of 90 against a base of 100 is therefore a move of 10 up.
  void pointer_at(std::int32_t x, std::int32_t y) {
    EVTREC.last_pointer[0] = x;
    EVTREC.last_pointer[1] = y;
  }

  // What the reader does on a move: the echo of the mode, then the crosshair.
  void draw_echo_as_reader() {
    set_highlight_colour(8);
    draw_current_echo();
    set_highlight_colour(15);
    // The two box modes are drawn without a crosshair, and a test that added one would not match
    // the reader.
    if (SYSMOD.menu_mode != ECHO_BOX && SYSMOD.menu_mode != ECHO_FIXED_BOX) draw_echo_crosshair();
    echo_drawn = 1;
  }
};

TEST_F(EchoTest, EveryEchoModeDrawnAndRemovedLeavesTheCanvasAsItWas) {
  const std::int32_t modes[] = {ECHO_NONE,           ECHO_BOX,           ECHO_LINE,         ECHO_AXIS_LINE,
                                ECHO_PROJECTED_LINE, ECHO_RUBBER_CIRCLE, ECHO_FIXED_CIRCLE, ECHO_FIXED_BOX,
                                ECHO_MIDDLE_DRAG};
  for (std::int32_t mode : modes) {
    SYSMOD = SysmodBlock{};
    SYSMOD.menu_mode = mode;
    // For the fixed box the anchor words hold its size and not a place, so they get small values
    // here.
    SYSMOD.echo_anchor[0] = mode == ECHO_FIXED_BOX || mode == ECHO_FIXED_CIRCLE ? 30 : 60;
    SYSMOD.echo_anchor[1] = mode == ECHO_FIXED_BOX ? 20 : 70;
    // copy() takes the pixels themselves, so later drawing on the canvas cannot change the picture
    // compared against.
    const QImage before = canvas().copy();
    pointer_at(150, 130);
    draw_echo_as_reader();
    // These two modes need not show anything when drawn, but they must still leave the canvas as
    // it was.
    if (mode != ECHO_NONE && mode != ECHO_MIDDLE_DRAG) {
      EXPECT_FALSE(canvas() == before) << "mode " << mode;
    }
    redraw_drag_echo();
    EXPECT_TRUE(canvas() == before) << "mode " << mode;
    // A second figure at another place goes as well.
    pointer_at(90, 160);
    draw_echo_as_reader();
    redraw_drag_echo();
    EXPECT_TRUE(canvas() == before) << "mode " << mode << ", second figure";
  }
}

TEST_F(EchoTest, ThePolylineFiguresDrawnTwiceRestoreTheCanvas) {
  for (std::int32_t mode : {ECHO_BOX, ECHO_LINE, ECHO_AXIS_LINE, ECHO_FIXED_BOX}) {
    SYSMOD.menu_mode = mode;
    SYSMOD.echo_anchor[0] = 60;
    SYSMOD.echo_anchor[1] = 70;
    pointer_at(150, 130);
    const QImage before = canvas().copy();
    // Calls the drawing twice directly, with no crosshair and no redraw_drag_echo, so the figure
    // alone has to cancel itself. That fails if a pixel is covered a different number of times in
    // the two drawings.
    draw_current_echo();
    draw_current_echo();
    EXPECT_TRUE(canvas() == before) << "mode " << mode;
  }
}

TEST_F(EchoTest, DragOutlineMovesWithThePointerAndGoesBackWhenRemoved) {
  ATTMOD.drag_mode = 1;
  SYSMOD.menu_mode = ECHO_DRAG;
  // One segment (20, 20)-(60, 20), screen coordinates.
  echo_points.x[0] = 20;
  echo_points.y[0] = 20;
  echo_points.x[1] = 60;
  echo_points.y[1] = 20;
  // The count is one more than the number of points: 3 for the two ends of one segment.
  drag_point_count = 3;
  drag_base[0] = 100;
  drag_base[1] = 100;
  const QImage before = canvas().copy();
  pointer_at(110, 90);  // 10 right, 10 up
  draw_echo_as_reader();
  EXPECT_EQ(echo_points.x[0], 30);
  EXPECT_EQ(echo_points.y[0], 30);
  pointer_at(130, 100);
  set_highlight_colour(8);
  // The old outline has to go before the new one is drawn, because drawing overwrites echo_points
  // with the new place.
  redraw_drag_echo();
  draw_echo_as_reader();
  // The pointer is now 30 right of the base and level with it, so the end is at 60 + 30 = 90 and
  // back at y = 20. Adding the full 30 to the outline already moved by 10 would give 100.
  EXPECT_EQ(echo_points.x[1], 90);
  EXPECT_EQ(echo_points.y[1], 20);
  redraw_drag_echo();
  EXPECT_TRUE(canvas() == before);
}

TEST_F(EchoTest, DragImageMovesWhenTheOutlineIsOffOrTooLong) {
  SYSMOD.menu_mode = ECHO_DRAG;
  const std::int32_t x[] = {20, 60, 60}, y[] = {20, 20, 50};
  // Both rounds end in the moved image: in the first the outline is switched off, in the second it
  // is on but has more points than echo_points can hold.
  for (std::int32_t outline : {0, 1}) {
    reset_drag_image();
    add_drag_segments(x, y, 2);
    ATTMOD.drag_mode = outline;
    drag_point_count = outline == 1 ? ECHO_POINT_CAPACITY + 2 : 0;  // one point too many
    drag_base[0] = 100;
    drag_base[1] = 100;
    clear_drag_offset();
    const QImage before = canvas().copy();
    pointer_at(130, 80);
    draw_echo_as_reader();
    EXPECT_FALSE(canvas() == before) << outline;
    EXPECT_EQ(drag_offset[0], 30);
    // 80 - 100 = -20: the image offset keeps the downward sense of the pointer, unlike the
    // outline's points.
    EXPECT_EQ(drag_offset[1], -20);
    redraw_drag_echo();
    EXPECT_TRUE(canvas() == before) << outline;
  }
}

TEST_F(EchoTest, TheTraceStaysOnTheScreenWhenTheEchoIsRemoved) {
  SYSMOD.menu_mode = ECHO_TRACE;
  const QImage before = canvas().copy();
  pointer_at(100, 100);
  draw_echo_as_reader();
  redraw_drag_echo();
  pointer_at(140, 120);
  draw_echo_as_reader();
  redraw_drag_echo();
  EXPECT_FALSE(canvas() == before);
  // The path runs from the first point to the second.
  EXPECT_NE(canvas().pixel(120, 110), before.pixel(120, 110));
}

TEST_F(EchoTest, AxisLineWithEqualOffsetsIsDrawnVertically) {
  SYSMOD.menu_mode = ECHO_AXIS_LINE;
  SYSMOD.echo_anchor[0] = 150;
  SYSMOD.echo_anchor[1] = 50;
  pointer_at(180, 80);
  const QImage before = canvas().copy();
  // Called directly so that no crosshair adds pixels of its own; the loop then holds every changed
  // pixel to column 150 between the anchor and the pointer.
  echo_axis_line();
  for (int y = 0; y < HEIGHT; ++y)
    for (int x = 0; x < WIDTH; ++x)
      if (canvas().pixel(x, y) != before.pixel(x, y)) {
        EXPECT_EQ(x, 150) << y;
        EXPECT_GE(y, 50);
        EXPECT_LE(y, 80);
      }
}

TEST_F(EchoTest, FixedBoxNearTheBottomStaysInsideTheWindow) {
  SYSMOD.menu_mode = ECHO_FIXED_BOX;
  SYSMOD.echo_anchor[0] = 50;
  SYSMOD.echo_anchor[1] = 30;
  pointer_at(100, HEIGHT + 10);  // the corner 10 pixels below the window
  const QImage before = canvas().copy();
  echo_fixed_box();
  for (int i = 0; i < 8; ++i) EXPECT_GE(echo_points.y[i], 0) << i;
  // Counted upward the corner is at -10, so the top is at -10 + 30 = 20. Only the bottom is raised
  // to 0, and the box shows 20 of its 30 pixels of height.
  EXPECT_EQ(echo_points.y[3], 20);  // the top, 30 above the corner
  EXPECT_FALSE(canvas() == before);
  redraw_drag_echo();
  EXPECT_TRUE(canvas() == before);
}

TEST_F(EchoTest, RubberBoxForTheSameIdDoesNothingEvenInAnotherColour) {
  const QImage before = canvas().copy();
  draw_rubber_box(51, 20, 20, 60, 15, 14);
  EXPECT_EQ(hovered_box_id(), 51);
  const QImage highlighted = canvas().copy();
  EXPECT_FALSE(highlighted == before);
  // The id alone decides whether anything is drawn: with 51 already shown, the new colour 9 is
  // ignored and not a pixel changes.
  draw_rubber_box(51, 20, 20, 60, 15, 9);
  EXPECT_TRUE(canvas() == highlighted);
  draw_rubber_box(52, 100, 20, 60, 15, 0);
  EXPECT_EQ(hovered_box_id(), 52);
  // Id 0 takes the current box away and draws none. The canvas equals the first copy only if box
  // 51 was also removed when 52 replaced it.
  draw_rubber_box(0, 0, 0, 0, 0, 0);
  EXPECT_EQ(hovered_box_id(), 0);
  EXPECT_TRUE(canvas() == before);
}

TEST_F(EchoTest, ReadoutModeFiveBlanksTheReadoutAndSwitchesItOff) {
  SYSMOD.anchor_valid = 1;
  SYSMOD.menu_mode = ECHO_LINE;
  SYSMOD.grid_state = 4;
  CMDSTA.rad_to_deg = 57.29578f;
  pointer_at(150, 100);
  // Mode 3 first puts text in both rows, so that the blanks found after mode 5 are really its
  // work. The label is cleared with eight spaces, the width of "DEL X = ".
  readout_mode = 3;
  show_cursor_readout();
  EXPECT_EQ(readout_row(0).label, "DEL X = ");
  EXPECT_EQ(readout_row(1).label, "DEL Y = ");
  readout_mode = 5;
  show_cursor_readout();
  EXPECT_EQ(readout_mode, 0);
  EXPECT_EQ(readout_row(0).label, "        ");
  EXPECT_EQ(readout_row(1).label, "        ");
  EXPECT_EQ(readout_row(0).value.find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(readout_row(1).value.find_first_not_of(' '), std::string::npos);
}

TEST_F(EchoTest, WithoutAnAnchorReadoutModesThreeAndFourShowNothingNew) {
  // Blanks the rows first, which gives a known state to compare with. This call also sets the mode
  // to 0, so the loop has to set it for each round.
  readout_mode = 5;
  show_cursor_readout();
  SYSMOD.anchor_valid = 0;
  SYSMOD.menu_mode = ECHO_LINE;
  for (std::int32_t mode : {3, 4}) {
    readout_mode = mode;
    show_cursor_readout();
    EXPECT_EQ(readout_row(0).label, "        ") << mode;
    // The mode is kept although nothing is shown; only the missing anchor holds the readout back.
    EXPECT_EQ(readout_mode, mode);
  }
}

TEST_F(EchoTest, CrosshairSizeFollowsTheSmallCrosshairOption) {
  std::int32_t size = 0;
  ICNTL.crosshair_mode = 1;
  ICNTL.crosshair_size = 25;
  sync_crosshair_size(size);
  EXPECT_EQ(size, 25);
  ICNTL.crosshair_mode = 0;
  sync_crosshair_size(size);
  // crosshair_size is still 25 here, but with the option off the caller's variable is set to 0 and
  // does not keep its last value.
  EXPECT_EQ(size, 0);
}

}  // namespace
