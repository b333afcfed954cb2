// The fast screen strokes of whole redraws on the engine's window: wholly
// visible lines and arcs give the same pixels as the general stroke
// routines, lines crossing the edge are clipped by the pipeline, geometry
// outside draws nothing, and the screen pen is set only when it changes.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cmath>
#include <functional>

#include "engine/display/arc_strokes.h"
#include "engine/display/block_dspscr.h"
#include "engine/display/block_scrwin.h"
#include "engine/display/fast_strokes.h"
#include "engine/display/line_strokes.h"
#include "engine/display/screen_layer.h"
#include "engine/store/entity_read.h"
#include "engine/window/device_palette.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/drawing_modes.h"
#include "tests/engine/display/display_fixture.h"
#include "tests/shell/graphics/device_fixture.h"
#include "tests/support/test_paths.h"

namespace {

constexpr float kPi = 3.1415927f;

// One top view, 10 pixels a unit from pixel (20, 20), in a 320 x 240 area
// (the display fixture), drawn on the real window canvas.
class FastStrokes : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    window_.open();
    saved_height_ = SCRWIN.height;
    SCRWIN.height = PictureWindow::HEIGHT;
    // The screen box (0, 0)-(319, 239) in view coordinates.
    const float clip[4] = {-2.0f, -2.0f, 29.9f, 21.9f};
    std::copy(clip, clip + 4, DSPSCR.clip_box);
  }
  void TearDown() override {
    SCRWIN.height = saved_height_;
    window_.close();
    DisplayFixture::TearDown();
  }

  static std::uint32_t background() { return PictureWindow::engine_colour(0); }
  // What a screen colour (an engine colour, those above 6 shifted by 9)
  // draws in.
  static std::uint32_t pen(std::int32_t colour) { return shown_palette().rgb(drawing_colour_index(colour)); }
  static void clear_canvas() { PictureWindow::canvas().fill(QColor(QRgb(0xFF000000u | background()))); }
  // The picture `draw` leaves on a cleared canvas, starting from the thin
  // solid pen with empty caches.
  QImage picture(const std::function<void()>& draw) {
    flush_screen_polyline();  // what earlier drawing left in the vertex buffer
    clear_canvas();
    DSPSCR.screen_colour = -1;
    DSPSCR.screen_width = 0;
    DSPSCR.line_style_set = 0;
    set_line_width(0);
    set_line_style(PEN_SOLID);
    draw();
    flush_screen_polyline();
    return PictureWindow::canvas().copy();
  }
  static void general_line(std::int32_t id) {
    eu04(id);
    std::int32_t e = id;
    draw_line_entity(e);
  }
  static void general_arc(std::int32_t id) {
    eu04(id);
    std::int32_t e = id;
    draw_arc_entity(e);
  }
  // The header fields as the one-walk pass unpacks them.
  static void fast_line(std::int32_t id, std::int32_t mode) {
    eu02(id);
    draw_view_markers(id, mode);
  }
  static void fast_arc(std::int32_t id) {
    eu02(id);
    draw_arc_markers(id);
  }
  std::int32_t coloured(std::int32_t id, std::int32_t colour, std::int32_t fill = 0) {
    eu02(id);
    ENTHDR.colour = colour;
    ENTHDR.field_24_25 = fill;
    eu03(id);
    return id;
  }
  static long drawn_count(const QImage& image) {
    long n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFFu) != background() ? 1 : 0;
    return n;
  }
  static void save(const QImage& image, const char* name) {
    image.save(QString::fromStdString(testsupport::artifacts_dir() + "/" + name));
  }
  // Window pixel of a model point under the fixture's mapping.
  static std::uint32_t at(float x, float y) {
    return PictureWindow::pixel(static_cast<int>(20 + 10 * x), PictureWindow::HEIGHT - static_cast<int>(20 + 10 * y));
  }

  PictureWindow window_;
  std::int32_t saved_height_ = 0;
};

TEST_F(FastStrokes, WhollyVisibleLinesAndArcsGiveTheGeneralRoutinesPixels) {
  struct Case {
    const char* what;
    bool arc;
    std::int32_t mode;  // lines: 2 or 3
    std::int32_t colour;
    float a, b, c, d, e;  // line x1, y1, x2, y2; arc start, end, centre x, y, radius
    std::int32_t fill = 0;
  };
  const Case cases[] = {
      {"a sloping line", false, 2, 1, 1, 1, 25, 17, 0},
      {"a vertical line", false, 2, 3, 5, 2, 5, 20, 0},
      {"a line drawn by full projection", false, 3, 4, 2, 18, 27, 3, 0},
      {"a quarter arc", true, 0, 2, 0, kPi / 2, 10, 8, 5},
      {"an arc across the zero angle", true, 0, 5, -1.0f, 2.5f, 20, 10, 4},
      {"a full circle", true, 0, 8, 0, 2 * kPi, 15, 10, 6},
      {"a filled circle", true, 0, 2, 0, 2 * kPi, 15, 10, 6, 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::int32_t id = coloured(c.arc ? arc(c.a, c.b, c.c, c.d, c.e) : line(c.a, c.b, c.c, c.d), c.colour, c.fill);
    const QImage general = picture([&] { c.arc ? general_arc(id) : general_line(id); });
    const QImage fast = picture([&] { c.arc ? fast_arc(id) : fast_line(id, c.mode); });
    EXPECT_GT(drawn_count(fast), 20);
    EXPECT_TRUE(general == fast);
    EXPECT_EQ(DSPSTA.entity_visible, 1);
    if (n++ == 0) save(fast, "fast_strokes_line.png");
  }
}

TEST_F(FastStrokes, ALineInsideGoesStraightToTheScreenAndKeepsItsMiddlePixel) {
  // Ends at pixels (30, 30) and (60, 40): the middle (45, 35).
  const std::int32_t id = coloured(line(1, 1, 4, 2), 1);
  picture([&] { fast_line(id, 2); });
  EXPECT_TRUE(recorder.points().empty());  // not through the pipeline
  EXPECT_EQ(DSPSTA.entity_visible, 1);
  EXPECT_EQ(SYSMOD.screen_overlay, 1);
  EXPECT_EQ(at(2.5f, 1.5f), pen(1));
  unpack_header_type_and_word4(id);
  EXPECT_EQ(ENTHDR.field_w4_a, 45);
  EXPECT_EQ(ENTHDR.field_w4_b, 35);

  // Drawn in a view other than the active one: the pick position stays.
  const std::int32_t other = coloured(line(1, 2, 4, 3), 1);
  CMDSTA.pass_view = 2;
  picture([&] { fast_line(other, 2); });
  CMDSTA.pass_view = 1;
  unpack_header_type_and_word4(other);
  EXPECT_EQ(ENTHDR.field_w4_a, 0);
  EXPECT_EQ(ENTHDR.field_w4_b, 0);
}

TEST_F(FastStrokes, LinesAcrossTheEdgeAreClippedAndLinesOutsideDrawNothing) {
  struct Case {
    const char* what;
    float x1, y1, x2, y2;
    std::int32_t mode;
    std::size_t pipeline_points;
    std::int32_t visible;
  };
  const Case cases[] = {
      {"from inside to beyond the right edge", 20, 10, 40, 10, 2, 2, 1},
      {"the same by full projection", 20, 10, 40, 10, 3, 2, 1},
      {"wholly left of the window", -10, 5, -5, 15, 2, 0, 0},
      {"wholly above the window", 3, 30, 20, 40, 3, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    recorder.calls.clear();
    const std::int32_t id = coloured(line(c.x1, c.y1, c.x2, c.y2), 1);
    const QImage image = picture([&] { fast_line(id, c.mode); });
    EXPECT_EQ(recorder.points().size(), c.pipeline_points);
    EXPECT_EQ(DSPSTA.entity_visible, c.visible);
    if (c.visible == 0) {
      EXPECT_EQ(drawn_count(image), 0);
    } else {
      // Drawn up to the window's last column and no farther.
      EXPECT_EQ(at(25, 10), pen(1));
      EXPECT_EQ(PictureWindow::pixel(PictureWindow::WIDTH - 1, PictureWindow::HEIGHT - 120), pen(1));
    }
  }
}

TEST_F(FastStrokes, AFullCircleInsideIsOneOutlineAndOneHalfInsideIsChords) {
  // Centre (15, 10), radius 3: window centre (170, 240 - 120 - 4), radius 30.
  const std::int32_t inside = coloured(arc(0, 2 * kPi, 15, 10, 3), 1);
  const QImage fast = picture([&] { fast_arc(inside); });
  const QImage outline = picture([&] {
    set_drawing_colour(1);
    draw_circle_outline(170, 116, 30, 0, 1);
  });
  EXPECT_TRUE(recorder.points().empty());
  EXPECT_TRUE(fast == outline);

  // Centre (-2, 10) on the left edge: chords through the pipeline. Chord
  // angle sqrt(8 x 0.005 / 3) = 0.11547, 2 pi / 0.11547 = 54.4: 54 + 2 points.
  recorder.calls.clear();
  const std::int32_t half = coloured(arc(0, 2 * kPi, -2, 10, 3), 1);
  const QImage chords = picture([&] { fast_arc(half); });
  EXPECT_EQ(recorder.points().size(), 56u);
  EXPECT_EQ(DSPSTA.entity_visible, 1);
  EXPECT_EQ(at(1, 10), pen(1));  // the circle's rightmost point
  save(chords, "fast_strokes_half_circle.png");

  // Wholly outside: nothing.
  recorder.calls.clear();
  const std::int32_t outside = coloured(arc(0, 2 * kPi, -10, 10, 3), 1);
  EXPECT_EQ(drawn_count(picture([&] { fast_arc(outside); })), 0);
  EXPECT_TRUE(recorder.points().empty());
  EXPECT_EQ(DSPSTA.entity_visible, 0);
}

TEST_F(FastStrokes, AFilledCircleInsideIsOneFilledCircle) {
  const std::int32_t id = coloured(arc(0, 2 * kPi, 15, 10, 3), 2, 1);
  const QImage fast = picture([&] { fast_arc(id); });
  const QImage filled = picture([&] {
    set_drawing_colour(2);
    draw_circle(170, 116, 30);
  });
  EXPECT_TRUE(fast == filled);
  EXPECT_EQ(at(15, 10), pen(2));  // the centre is filled
}

TEST_F(FastStrokes, AnglesATurnOnAreBroughtRoundAndEqualAnglesSuppressTheArc) {
  // Centre (15, 10), radius 5: window centre (170, 116), radius 50.
  const std::int32_t id = coloured(arc(7.0f, 8.0f, 15, 10, 5), 1);
  const QImage fast = picture([&] { fast_arc(id); });
  const auto from = static_cast<float>(7.0 - 2.0 * 3.141592653589793);
  const auto to = static_cast<float>(8.0 - 2.0 * 3.141592653589793);
  const QImage expected = picture([&] {
    set_drawing_colour(1);
    draw_arc(170, 116, 50, from, to);
  });
  EXPECT_GT(drawn_count(fast), 20);
  EXPECT_TRUE(fast == expected);

  const std::int32_t degenerate = coloured(arc(1.5f, 1.5f, 15, 10, 5), 1);
  EXPECT_EQ(drawn_count(picture([&] { fast_arc(degenerate); })), 0);
  eu02(degenerate);
  EXPECT_EQ(ENTHDR.flag_22, 1);
}

TEST_F(FastStrokes, TheScreenPenIsSetOnlyWhenItChanges) {
  const std::int32_t first = coloured(line(1, 2, 20, 2), 3);
  const std::int32_t second = coloured(line(1, 4, 20, 4), 3);
  const std::int32_t third = coloured(line(1, 6, 20, 6), 4);
  const std::int32_t palette = coloured(line(1, 8, 20, 8), 8);
  picture([&] {
    fast_line(first, 2);
    EXPECT_EQ(DSPSCR.screen_colour, 3);
    // Another colour set behind the cache's back stays: the same entity
    // colour sets nothing.
    flush_screen_polyline();
    set_drawing_colour(5);
    fast_line(second, 2);
    flush_screen_polyline();
    EXPECT_EQ(at(10, 4), pen(5));
    fast_line(third, 2);
    EXPECT_EQ(DSPSCR.screen_colour, 4);
    fast_line(palette, 2);
    EXPECT_EQ(DSPSCR.screen_colour, 17);  // colours above 6 are shifted by 9
  });
  EXPECT_EQ(at(10, 2), pen(3));
  EXPECT_EQ(at(10, 6), pen(4));
  EXPECT_EQ(at(10, 8), pen(17));

  // Highlighting forces colour 7 (mode 1) or 14 (mode 2).
  for (const auto& [mode, colour] : {std::pair{1, 7}, std::pair{2, 14}}) {
    SYSMOD.highlight_mode = mode;
    picture([&] { fast_line(first, 2); });
    EXPECT_EQ(DSPSCR.screen_colour, colour);
    EXPECT_EQ(at(10, 2), pen(colour));
  }
  SYSMOD.highlight_mode = 0;
}

}  // namespace
