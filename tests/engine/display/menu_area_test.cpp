// The menu area's option listing and keys, and what the screen layer puts on
// the engine's window: strokes of the vertex buffer, segments, markers.
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "engine/display/block_dspscr.h"
#include "engine/display/block_scrwin.h"
#include "engine/display/graphics_area.h"
#include "engine/display/screen_buffer.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/store/saved_state.h"
#include "engine/window/device_palette.h"
#include "engine/window/drawing_modes.h"
#include "engine/window/main_window.h"
#include "engine/window/window_services.h"
#include "tests/engine/prompt/prompt_fixture.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

// Each option ends with an asterisk, the last one included, so options(2) gives "Option 1*Option
// 2*".
std::string options(int n) {
  std::string list;
  for (int i = 1; i <= n; ++i) list += "Option " + std::to_string(i) + "*";
  return list;
}

class MenuListingTest : public PromptFixture {};

TEST_F(MenuListingTest, TwentyFourOptionsInTenRowsFillThreeColumns) {
  PromptLayout& l = prompt_layout();
  l.column_lines = 10;
  // A column takes the text width plus four characters, turned into pixels by the character width.
  const std::int32_t column_step = (l.text_width + 4) * l.char_width;
  CMDSTA.menu_extent = 0;
  list_menu_options(24, options(24));
  EXPECT_EQ(l.column, 3);
  EXPECT_EQ(l.line, 4);
  EXPECT_EQ(CMDSTA.menu_extent, 2 * column_step);  // grew twice
  EXPECT_EQ(CMDSTA.menu_list_row, 4);
  EXPECT_EQ(CMDSTA.menu_list_mark, -1);
  const auto lines = console_lines();
  ASSERT_GE(lines.size(), 24u);
  EXPECT_EQ(lines[0], "1.Option 1");
  EXPECT_EQ(lines[8], "9.Option 9");
  // Captions are two characters wide: a single digit takes a full stop, and from 10 on the second
  // digit takes its place.
  EXPECT_EQ(lines[9], "10Option 10");
  EXPECT_EQ(lines[23], "24Option 24");
}

TEST_F(MenuListingTest, CaptionsStartAgainWithEveryListing) {
  list_menu_options(2, "A*B*");
  list_menu_options(1, "C*");
  // Index 2 is the first line of the second listing, after "1.A" and "2.B".
  const auto lines = console_lines();
  EXPECT_EQ(lines.at(2), "1.C");
}

TEST_F(MenuListingTest, LongOptionIsCutToThirtySixCharactersWithItsCaption) {
  const std::string long_option(40, 'x');
  // The limit of 36 counts the two-character caption, which leaves 34 of the 40 x's.
  list_menu_options(1, long_option + "*");
  EXPECT_EQ(console_lines().at(0), "1." + std::string(34, 'x'));
}

// A key gives an option only if the listing is long enough: '#' means 13, so it is accepted with
// 14 options and refused with 5. A refused key gives -1 and rings the bell once.
TEST_F(MenuListingTest, OptionKeysOfBothLayouts) {
  struct Case {
    std::int32_t layout;
    char key;
    std::int32_t count;
    std::int32_t option;
  };
  const Case cases[] = {
      {0, '1', 5, 1},   {0, '0', 10, 10}, {0, '#', 14, 13}, {0, 'Q', 20, 20}, {0, 'A', 30, 30},
      {1, '#', 14, 13}, {1, '"', 12, 12}, {1, '@', 30, -1}, {0, 'a', 30, -1}, {0, '#', 5, -1},
  };
  for (const Case& c : cases) {
    CMDSTA.key_layout = c.layout;
    // match_option_key takes the option count in n and overwrites it with the chosen option, so
    // every case needs a fresh copy.
    std::int32_t n = c.count;
    const std::int32_t bells = bells_rung();
    match_option_key(c.key, n);
    EXPECT_EQ(n, c.option) << c.key << " layout " << c.layout;
    EXPECT_EQ(bells_rung() - bells, c.option == -1 ? 1 : 0) << c.key;
  }
}

// ---- On the engine's window ----

class ScreenCanvasTest : public DeviceTest {
 protected:
  // The shared blocks are replaced whole, so no setting in them passes from one test to the next.
  // Screen colour -1 is none of the codes drawn here, so a test can tell whether a segment has set
  // a colour.
  void SetUp() override {
    DeviceTest::SetUp();
    SCRWIN = ScrwinBlock{};
    SCRWIN.width = WIDTH;
    SCRWIN.height = HEIGHT;
    CMDSTA = CmdstaBlock{};
    ATTMOD = AttmodBlock{};
    VIEWST = ViewstBlock{};
    DSPSCR.screen_colour = -1;
    DSPSCR.screen_width = 0;
  }
  // Polyline points wait in a buffer until a flush. Emptying it before the base fixture is torn
  // down keeps a leftover stroke out of the next test.
  void TearDown() override {
    flush_screen_polyline();
    DeviceTest::TearDown();
  }
};

TEST_F(ScreenCanvasTest, MoveAndDrawShowOnlyAfterTheFlushWithTheEndPixel) {
  const std::int32_t move[2] = {10, 10};
  const std::int32_t draw[2] = {20, 10};
  draw_screen_polyline(-2, move, 0);
  draw_screen_polyline(2, draw, 0);
  EXPECT_TRUE(drawn_pixels().empty());
  flush_screen_polyline();
  // The end pixel carries the stroke onto its last given point (20, 10).
  std::vector<QPoint> expected;
  // Engine y counts up from the bottom and image rows count down from the top, hence HEIGHT - y.
  for (int x = 10; x <= 20; ++x) expected.emplace_back(x, HEIGHT - 10);
  EXPECT_EQ(drawn_pixels(), expected);
}

TEST_F(ScreenCanvasTest, SegmentInAColourCodeIsDrawnAtOnce) {
  draw_screen_segment(3, {5, 5, 5, 9});
  EXPECT_EQ(DSPSCR.screen_colour, 3);
  // From (5, 5) up to, not onto, (5, 9).
  std::vector<QPoint> expected;
  // The vectors are compared in order, so y runs from 8 down to 5 to list the rows from the top of
  // the image.
  for (int y = 8; y >= 5; --y) expected.emplace_back(5, HEIGHT - y);
  EXPECT_EQ(drawn_pixels(), expected);
  EXPECT_EQ(pixel(5, HEIGHT - 7), engine_colour(3));
  // Negative codes are recorded as the colour they select: -5 as 8 and -4 as 0. The segments have
  // no length because only the colour matters here.
  draw_screen_segment(-5, {0, 0, 0, 0});
  EXPECT_EQ(DSPSCR.screen_colour, 8);
  draw_screen_segment(-4, {0, 0, 0, 0});
  EXPECT_EQ(DSPSCR.screen_colour, 0);
}

TEST_F(ScreenCanvasTest, CodeMinusFiveSetsColourEightEvenWhenItIsSetAlready) {
  const DeviceColour eight = DeviceColour::index(drawing_colour_index(8));
  draw_screen_segment(8, {0, 0, 0, 0});
  ASSERT_EQ(mode_objects.second_pen.colour, eight);
  // Another colour put in place behind the screen layer's back.
  mode_objects.second_pen.colour = DeviceColour::index(drawing_colour_index(2));
  draw_screen_segment(8, {0, 0, 0, 0});  // colour 8 recorded: not set again
  EXPECT_EQ(mode_objects.second_pen.colour, DeviceColour::index(drawing_colour_index(2)));
  draw_screen_segment(-5, {0, 0, 0, 0});
  EXPECT_EQ(mode_objects.second_pen.colour, eight);
}

TEST_F(ScreenCanvasTest, GraphicsAreaEraseCoversTheScreenBoxFromRowFive) {
  VIEWST.screen_min[0] = 10;
  VIEWST.screen_min[1] = 10;
  VIEWST.screen_max[0] = 100;
  VIEWST.screen_max[1] = 80;
  // The box 10 to 100 by 10 to 80 becomes columns 10 to 102 and rows 5 to 75, both ends included.
  // These are image rows, so the probes below use y without turning it over.
  gru8b(24);  // the fill in colour 24 shows where the erase reaches
  const std::uint32_t filled = shown_palette().rgb(24);
  for (QPoint inside : {QPoint(10, 5), QPoint(102, 5), QPoint(10, 75), QPoint(102, 75)})
    EXPECT_EQ(pixel(inside.x(), inside.y()), filled) << inside.x() << "," << inside.y();
  for (QPoint outside : {QPoint(9, 5), QPoint(103, 5), QPoint(10, 4), QPoint(10, 76)})
    EXPECT_NE(pixel(outside.x(), outside.y()), filled) << outside.x() << "," << outside.y();
}

TEST_F(ScreenCanvasTest, GroupDragSegmentsReachTheScreenAndTheDragEchoBuffer) {
  SYSMOD.menu_mode = 5;
  drag_capture = 1;
  ATTMOD.drag_mode = 1;
  drag_echo_buffer().next = 1;
  SYSMOD.screen_changed = 0;
  for (std::int32_t y : {20, 30, 40}) {
    const std::int32_t segment[4] = {10, y, 30, y};
    draw_screen_polyline(-4, segment, 0);
  }
  EXPECT_EQ(SYSMOD.screen_changed, 1);
  EXPECT_TRUE(drawn_pixels().empty());
  flush_screen_polyline();
  EXPECT_FALSE(drawn_pixels().empty());
  // Three segments put two points each into the echo buffer, moving next from 1 to 7. The stored y
  // values are 20, 20, 30, 30, 40, 40, so y[4] is the start of the third segment.
  EXPECT_EQ(drag_echo_buffer().next, 7);
  EXPECT_EQ(drag_echo_buffer().y[4], 40);
  // SetUp clears ATTMOD but not these two, so they are put back by hand.
  drag_capture = 0;
  SYSMOD.menu_mode = 0;
}

TEST_F(ScreenCanvasTest, NothingIsDrawnWithoutDisplay) {
  ICNTL.no_display = 1;
  draw_screen_segment(3, {5, 5, 50, 5});
  const std::int32_t at[2] = {60, 60};
  // Kind 9 normally leaves a mark, so an empty canvas shows that the marker road also obeys
  // no_display.
  draw_cursor_marker(at, 9);
  EXPECT_TRUE(drawn_pixels().empty());
}

TEST_F(ScreenCanvasTest, EveryMarkerDrawnTwiceInXorRestoresTheCanvas) {
  // Something under the markers, so that XOR has pixels of both kinds.
  draw_screen_segment(5, {40, 60, 80, 60});
  const QImage before = canvas().copy();
  const std::int32_t at[2] = {60, 60};
  for (std::int32_t kind = -6; kind <= 16; ++kind) {
    SCOPED_TRACE(kind);
    if (kind == -6) continue;  // the plain pixel pair is not an XOR mark
    draw_cursor_marker(at, kind);
    // The kinds left out, such as 0, 2, 7 and 16, must leave the canvas untouched even after a
    // single call.
    const bool draws = kind == 1 || kind == 3 || kind == 4 || kind == 5 || kind == 6 || (kind >= 8 && kind <= 15);
    EXPECT_EQ(canvas() != before, draws);
    // The second call removes the mark, so every kind starts from the same canvas and can be
    // compared with the one saved image.
    draw_cursor_marker(at, kind);
    EXPECT_TRUE(canvas() == before);
  }
}

TEST_F(ScreenCanvasTest, BoxesStayOffWhenMarkerBoxesAreOff) {
  const std::int32_t at[2] = {60, 60};
  draw_cursor_marker(at, 5);
  const std::size_t with_box = drawn_pixels().size();
  // Drawing kind 5 again takes it off by XOR, so the counts below start from an empty canvas.
  draw_cursor_marker(at, 5);
  ATTMOD.marker_boxes_off = 1;
  // Kinds 1 and 8 consist of the box alone, so nothing of them remains.
  for (std::int32_t kind : {1, 8}) {
    draw_cursor_marker(at, kind);
    EXPECT_TRUE(drawn_pixels().empty()) << kind;
  }
  // Kind 5 keeps its X without the box.
  draw_cursor_marker(at, 5);
  const std::size_t without_box = drawn_pixels().size();
  EXPECT_GT(without_box, 0u);
  EXPECT_LT(without_box, with_box);
}

TEST_F(ScreenCanvasTest, ViewBordersAndCursorBoxNeedSeveralViews) {
  VIEWST.view_count = 1;
  draw_view_borders();
  EXPECT_EQ(DSPSCR.screen_colour, -1);  // not a segment was drawn
  const std::int32_t at[2] = {50, 50};
  draw_cursor_box(at);
  EXPECT_TRUE(drawn_pixels().empty());

  VIEWST.view_count = 2;
  // Each view takes five words: its number, then the least x and y and the greatest x and y.
  const std::int32_t boxes[10] = {1, 10, 10, 100, 100, 2, 110, 10, 200, 100};
  std::copy(std::begin(boxes), std::end(boxes), VIEWST.view_table);
  draw_view_borders();
  // Borders in the background colour cannot be seen on an empty canvas, so the recorded colour is
  // what shows they were drawn.
  EXPECT_EQ(DSPSCR.screen_colour, 0);  // the background colour code
  draw_cursor_box(at);
  // The highlight square from (46, 46) to (54, 54).
  EXPECT_NE(pixel(46, HEIGHT - 46), engine_colour(0));
  EXPECT_NE(pixel(54, HEIGHT - 54), engine_colour(0));
  // The centre stays background because the square is only an outline.
  EXPECT_EQ(pixel(50, HEIGHT - 50), engine_colour(0));
}

TEST_F(ScreenCanvasTest, StatusLineFillsOnlyTheBottomPanelAndWaitsForRepeatMode) {
  SYSMOD = SysmodBlock{};
  SYSMOD.status_line = 1;
  ICNTL.display_type = 8;
  // SetUp has zeroed CMDSTA, so the cell size must be given before the status line is drawn.
  CMDSTA.cell_width = char_width;
  CMDSTA.cell_height = line_height;
  CMDSTA.repeat_mode = 0;
  gru20();
  EXPECT_TRUE(drawn_pixels().empty());
  CMDSTA.repeat_mode = 2;
  gru20();
  const auto drawn = drawn_pixels();
  ASSERT_FALSE(drawn.empty());
  // The panel is 3.6 text lines plus 8 pixels, cut to a whole number: a line height of 10 would
  // give 44 rows.
  const int panel_height = static_cast<int>(3.6f * line_height + 8);
  for (const QPoint& p : drawn) EXPECT_GE(p.y(), HEIGHT - panel_height) << p.x() << "," << p.y();
}

}  // namespace
