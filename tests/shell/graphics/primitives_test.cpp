// Pixels the drawing primitives put on the canvas.
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/window/cursor.h"
#include "engine/window/device_palette.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/drawing_modes.h"
#include "engine/window/main_window.h"
#include "shell/device/graphics_device.h"
#include "shell/device/raster.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

class PrimitivesTest : public DeviceTest {
 protected:
  // Engine y of a window row.
  static std::int32_t up(int window_y) { return HEIGHT - window_y; }

  // Something under the echoes, so that restoring is tested on more than a
  // plain background.
  void draw_scenery() {
    set_drawing_colour(3);
    std::int32_t box[] = {40, 30, 200, 120, 60, 190};
    std::int32_t count = 3;
    fill_polygons(1, &count, box);
    set_drawing_colour(2);
    std::int32_t x[] = {0, WIDTH - 1}, y[] = {up(100), up(100)};
    draw_polyline(x, y, 1);
  }

  std::vector<QPoint> row_pixels(int window_y) {
    std::vector<QPoint> found;
    for (QPoint p : drawn_pixels())
      if (p.y() == window_y) found.push_back(p);
    return found;
  }
};

TEST_F(PrimitivesTest, PolylineDrawsItsEndPixelAndTheOpenPolylineDoesNot) {
  std::int32_t x[] = {10, 20}, y[] = {up(50), up(50)};
  draw_polyline(x, y, 1);
  auto drawn = row_pixels(50);
  ASSERT_EQ(drawn.size(), 11u);
  EXPECT_EQ(drawn.front().x(), 10);
  EXPECT_EQ(drawn.back().x(), 20);
  EXPECT_EQ(pixel(20, 50), engine_colour(1));

  draw_polyline_n(x, y + 0, 2);  // same row again: nothing new
  std::int32_t y2[] = {up(60), up(60)};
  draw_polyline_n(x, y2, 2);
  auto open = row_pixels(60);
  ASSERT_EQ(open.size(), 10u);
  EXPECT_EQ(open.back().x(), 19);
}

TEST_F(PrimitivesTest, SinglePointPolylineAndEndVariants) {
  std::int32_t x[] = {30}, y[] = {up(40)};
  draw_polyline(x, y, 0);
  ASSERT_EQ(drawn_pixels().size(), 1u);
  EXPECT_EQ(drawn_pixels()[0], QPoint(30, 40));

  std::int32_t ex[] = {50, 50}, ey[] = {up(70), up(80)};
  draw_polyline_end(ex, ey, 2);
  EXPECT_NE(pixel(50, 80), engine_colour(0));  // end pixel of a vertical line
  draw_line_end(ex, ey);
  EXPECT_NE(pixel(50, 70), engine_colour(0));
}

TEST_F(PrimitivesTest, SegmentsIgnoreAnOddLastPoint) {
  std::int32_t x[] = {10, 20, 100}, y[] = {up(30), up(30), up(30)};
  draw_segments(x, y, 3);
  auto drawn = row_pixels(30);
  ASSERT_EQ(drawn.size(), 10u);
  EXPECT_EQ(drawn.back().x(), 19);
}

TEST_F(PrimitivesTest, ArcWithCoincidentEndsSetsOnlyTheStartPixel) {
  draw_arc(100, 100, 20, 0.0f, 0.01f);
  auto drawn = drawn_pixels();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0], QPoint(120, 104));
  EXPECT_EQ(pixel(120, 104), engine_colour(1));
}

TEST_F(PrimitivesTest, ArcOfAFullTurnDrawsTheWholeCircle) {
  draw_arc(100, 100, 20, 0.0f, 6.2831855f);
  for (QPoint p : {QPoint(120, 104), QPoint(80, 104), QPoint(100, 84), QPoint(100, 124)})
    EXPECT_EQ(pixel(p.x(), p.y()), engine_colour(1)) << p.x() << "," << p.y();
  for (QPoint p : drawn_pixels()) {
    double d = std::hypot(p.x() - 100.0, p.y() - 104.0);
    EXPECT_NEAR(d, 20.0, 1.0);
  }
}

TEST_F(PrimitivesTest, ArcRunsCounterClockwiseFromStartToEndRadial) {
  draw_arc(100, 100, 20, 0.0f, 1.5707964f);
  EXPECT_EQ(pixel(120, 104), engine_colour(1));  // start: east
  EXPECT_EQ(pixel(100, 84), engine_colour(1));  // end: north on the screen
  EXPECT_EQ(pixel(80, 104), engine_colour(0));
  EXPECT_EQ(pixel(100, 124), engine_colour(0));
  for (QPoint p : drawn_pixels()) {
    EXPECT_GE(p.x(), 100);
    EXPECT_LE(p.y(), 104);
  }
}

TEST_F(PrimitivesTest, ExclusiveOrEchoesDrawnTwiceRestoreTheCanvas) {
  draw_scenery();
  const QImage before = canvas().copy();
  std::int32_t x[] = {5, 150, 300, 20}, y[] = {up(5), up(200), up(10), up(120)};

  struct Echo {
    const char* name;
    void (*draw)(PixelList, PixelList);
  };
  const Echo echoes[] = {
      {"geometry polyline in XOR",
       [](PixelList x, PixelList y) {
         set_copy_or_xor(0);
         draw_polyline(x, y, 3);
         set_copy_or_xor(1);
       }},
      {"wide XOR polyline",
       [](PixelList x, PixelList y) {
         set_line_width(3);
         set_copy_or_xor(0);
         draw_polyline(x, y, 3);
         set_copy_or_xor(1);
         set_line_width(0);
       }},
      {"highlight polyline", [](PixelList x, PixelList y) { draw_xor_polyline(x, y, 3); }},
      {"XOR segments", [](PixelList x, PixelList y) { draw_xor_segments(x, y, 3); }},
      {"circle outline", [](PixelList, PixelList) { draw_circle_outline(150, 100, 30, 0, 0); }},
  };
  for (const Echo& echo : echoes) {
    echo.draw(x, y);
    EXPECT_NE(canvas(), before) << echo.name << " drew nothing";
    echo.draw(x, y);
    EXPECT_EQ(canvas(), before) << echo.name;
  }
}

// What the window shows: the canvas with the crosshair over it.
QImage shown_picture(const QImage& canvas) {
  QImage shown = canvas.copy();
  QPainter painter(&shown);
  paint_crosshair(painter);
  return shown;
}

TEST_F(PrimitivesTest, TheCrosshairLiesOverThePictureAndLeavesTheCanvasAsItWas) {
  draw_scenery();
  set_crosshair_size(10);
  const QImage before = canvas().copy();
  draw_crosshair(50, 50, 1);  // nothing shown: nothing drawn
  EXPECT_EQ(shown_picture(canvas()), before);
  draw_crosshair(50, 50, 0);
  EXPECT_TRUE(crosshair_is_shown());
  // The canvas is untouched: what lies under the crosshair is never inverted.
  EXPECT_EQ(canvas(), before);
  const QImage shown = shown_picture(canvas());
  EXPECT_NE(shown.pixel(40, 50), before.pixel(40, 50));
  EXPECT_EQ(shown.pixel(60, 50), before.pixel(60, 50));  // the last pixel of each line is left out
  EXPECT_NE(shown.pixel(50, 40), before.pixel(50, 40));
  // Drawn in what the exclusive-or pen makes of the background, also where
  // it crosses something drawn.
  EXPECT_EQ(shown.pixel(45, 50), shown.pixel(50, 45));
  // Away from the window it is not shown; back over it, it is.
  note_pointer_outside_window(true);
  EXPECT_EQ(shown_picture(canvas()), before);
  note_pointer_outside_window(false);
  EXPECT_EQ(shown_picture(canvas()), shown);
  draw_crosshair(0, 0, 1);
  EXPECT_FALSE(crosshair_is_shown());
  EXPECT_EQ(shown_picture(canvas()), before);
}

TEST_F(PrimitivesTest, DragImageShownTwiceAtTheSameOffsetRestoresTheWindow) {
  draw_scenery();
  const QImage before = canvas().copy();
  reset_drag_image();
  std::int32_t x[] = {20, 60, 60, 20}, y[] = {up(20), up(20), up(50), up(50)};
  add_drag_segments(x, y, 4);
  show_drag_image(0, 0);
  QImage shown = canvas().copy();
  EXPECT_NE(shown, before);
  // Only the box of what was added changes.
  for (int py = 0; py < HEIGHT; ++py)
    for (int px = 0; px < WIDTH; ++px)
      if (px < 20 || px > 60 || py < 20 || py > 50) {
        ASSERT_EQ(shown.pixel(px, py), before.pixel(px, py));
      }
  // On the background the drag shows in engine colour 15.
  EXPECT_EQ(pixel(30, 20), engine_colour(15));
  show_drag_image(0, 0);
  EXPECT_EQ(canvas(), before);

  show_drag_image(7, -3);
  EXPECT_EQ(pixel(37, 17), engine_colour(15));
  show_drag_image(7, -3);
  EXPECT_EQ(canvas(), before);
}

TEST_F(PrimitivesTest, PatternFillStylesClearOrSetTheBitsOfIndexEight) {
  const std::uint32_t mask = shown_palette().bit_mask_rgb(8);
  ASSERT_NE(mask, 0u);
  set_drawing_colour(0);  // white, palette index base + 1: bit 3 clear
  std::int32_t square[] = {10, 10, 110, 10, 110, 110, 10, 110};
  std::int32_t four = 4;
  fill_polygons(1, &four, square);
  EXPECT_EQ(pixel(50, 50), engine_colour(1));
  EXPECT_EQ(pixel(50, 12), engine_colour(0));  // the region is moved 3 pixels down
  EXPECT_EQ(pixel(50, 13), engine_colour(1));

  struct Case {
    std::int32_t colour;
    std::uint32_t inside_before;
    std::uint32_t inside_after;
  };
  const std::uint32_t white = engine_colour(1);
  const Case cases[] = {
      {0, white, white & ~mask},  // bits cleared
      {8, engine_colour(0), engine_colour(0) | mask},  // palette index base + 8: bits set
  };
  std::int32_t small[] = {30, 30, 60, 30, 60, 60, 30, 60};
  std::int32_t big[] = {130, 30, 160, 30, 160, 60, 130, 60};
  for (const Case& c : cases) {
    std::int32_t* at = c.colour == 0 ? small : big;
    EXPECT_EQ(pixel(at[0] + 10, at[1] + 13), c.inside_before);
    set_drawing_colour(c.colour);
    set_fill_style(8);
    fill_polygons(1, &four, at);
    EXPECT_EQ(pixel(at[0] + 10, at[1] + 13), c.inside_after) << "colour " << c.colour;
    set_fill_style(15);
  }
  EXPECT_EQ(pixel(20, 20), white);  // outside the pattern fills
  // Style 15 brought the brush back: a plain fill draws in the colour again.
  set_drawing_colour(4);
  std::int32_t last[] = {200, 150, 250, 150, 250, 200, 200, 200};
  fill_polygons(1, &four, last);
  EXPECT_EQ(pixel(220, 170), engine_colour(2));
}

TEST_F(PrimitivesTest, ViewportClipLimitsGeometryButNotTheSecondPen) {
  set_viewport_clip(0, 0, 100, 100);
  select_geometry_mode();
  std::int32_t x[] = {0, 200}, y[] = {up(50), up(50)};
  draw_polyline(x, y, 1);
  EXPECT_NE(pixel(99, 50), engine_colour(0));
  EXPECT_EQ(pixel(100, 50), engine_colour(0));
  draw_polyline_b(x, y, 1);
  EXPECT_NE(pixel(150, 50), engine_colour(0));
}

TEST_F(PrimitivesTest, FilledCircleUsesBrushInsideAndPenOnTheRing) {
  set_drawing_colour(3);
  draw_circle(100, 100, 10);
  EXPECT_EQ(pixel(100, 104), engine_colour(3));
  EXPECT_EQ(pixel(110, 104), engine_colour(3));
  EXPECT_EQ(pixel(112, 104), engine_colour(0));
}

TEST_F(PrimitivesTest, HugeCoordinatesAreClippedToTheWindow) {
  // The line y = x from far outside on both sides: inside the window it is
  // the diagonal where window row = HEIGHT - x, from the bottom edge to the top.
  std::int32_t x[] = {-2000000000, 2000000000}, y[] = {-2000000000, 2000000000};
  draw_polyline(x, y, 1);
  // Rings that pass far outside the window leave it untouched.
  draw_arc(0, 0, 2000000000, 0.0f, 1.0f);
  draw_circle_outline(100, 100, 1000000, 0, 1);

  const std::vector<QPoint> drawn = drawn_pixels();
  for (QPoint p : drawn)
    EXPECT_LE(std::abs(p.x() + p.y() - HEIGHT), 1) << "off the diagonal at " << p.x() << "," << p.y();
  for (int row : {HEIGHT - 1, HEIGHT / 2, 0}) {
    SCOPED_TRACE(row);
    EXPECT_FALSE(row_pixels(row).empty());
  }
  EXPECT_EQ(pixel(HEIGHT / 2, HEIGHT / 2), engine_colour(1));
}

// Where Qt alone, drawing on an image of `size` of its own (no antialiasing),
// covers a pixel half or more: what a mask must cover.
QImage drawn_alone(QSize size, const std::function<void(QPainter&)>& paint) {
  QImage alone(size, QImage::Format_ARGB32_Premultiplied);
  alone.fill(Qt::transparent);
  QPainter painter(&alone);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  paint(painter);
  return alone;
}
bool inked(const QImage& alone, int x, int y) { return qAlpha(alone.pixel(x, y)) >= 128; }

// The raster operations on a pixel, by hand, in a colour of their own.
constexpr std::uint32_t OP_RGB = 0x00C3A55Au;
struct OpResult {
  RasterOp op;
  const char* name;
  std::uint32_t (*result)(std::uint32_t pixel);
};
const OpResult OP_RESULTS[] = {
    {RasterOp::Copy, "copy", [](std::uint32_t) { return 0xFF000000u | OP_RGB; }},
    {RasterOp::Xor, "exclusive or", [](std::uint32_t p) { return p ^ OP_RGB; }},
    {RasterOp::AndNot, "and not", [](std::uint32_t p) { return p & ~OP_RGB; }},
    {RasterOp::Or, "or", [](std::uint32_t p) { return p | OP_RGB; }},
    {RasterOp::Invert, "invert", [](std::uint32_t p) { return p ^ 0x00FFFFFFu; }},
};

// A picture in which each pixel differs, so that a pixel read from the wrong
// place shows.
QImage distinct_pixels(QSize size) {
  QImage picture(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x)
      picture.setPixel(x, y, 0xFF000000u | ((x * 0x0B1F3u + y * 0x3C7A1u) & 0xFFFFFFu));
  return picture;
}

// A mask combines each pixel it covers once, in the raster operation, and
// no other pixel: with boxes whose rows start and end off a word boundary,
// runs of one pixel and runs across the whole box, and a box reaching past
// the image.
TEST(CoverageMaskTest, EveryRasterOpCombinesEachCoveredPixelOnceAndNoOther) {
  const QSize size(64, 24);
  const QImage picture = distinct_pixels(size);
  QPainterPath shape;
  shape.setFillRule(Qt::OddEvenFill);
  shape.addPolygon(QPolygonF({QPointF(-5, 1), QPointF(70, 8), QPointF(20, 30)}));
  shape.closeSubpath();
  shape.addRect(-3, 12, 80, 3);  // rows wholly covered, past both sides
  shape.addRect(31, 2, 1, 9);  // a column a pixel wide
  const QImage alone = drawn_alone(size, [&](QPainter& p) { p.drawPath(shape); });
  for (const QRect box : {QRect(3, 2, 53, 19), QRect(0, 0, 64, 24), QRect(40, 10, 40, 20)}) {
    for (const OpResult& op : OP_RESULTS) {
      SCOPED_TRACE(std::string(op.name) + " in a box at " + std::to_string(box.x()) + "," + std::to_string(box.y()));
      QImage image = picture.copy();
      CoverageMask mask(box);
      mask.painter().setPen(Qt::NoPen);
      mask.painter().drawPath(shape);
      mask.apply(image, OP_RGB, op.op);
      int covered = 0, wrong = 0;
      for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
          const bool ink = box.contains(x, y) && inked(alone, x, y);
          const std::uint32_t before = picture.pixel(x, y);
          covered += ink ? 1 : 0;
          wrong += image.pixel(x, y) != (ink ? op.result(before) : before) ? 1 : 0;
        }
      EXPECT_GT(covered, 20);
      EXPECT_EQ(wrong, 0);
    }
  }
}

// A rectangle fill combines every pixel of the rectangle inside the bounds
// once, and no other pixel.
TEST(CoverageMaskTest, ARectangleFillCombinesThePixelsOfTheRectangleInsideTheBounds) {
  const QSize size(64, 24);
  const QImage picture = distinct_pixels(size);
  const QRect bounds(5, 3, 50, 15), rect(40, -2, 30, 10);
  for (const OpResult& op : OP_RESULTS) {
    SCOPED_TRACE(op.name);
    QImage image = picture.copy();
    fill_rect_pixels(image, bounds, rect, OP_RGB, op.op);
    int wrong = 0;
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x) {
        const bool inside = x >= 40 && x <= 54 && y >= 3 && y <= 7;  // worked by hand
        const std::uint32_t before = picture.pixel(x, y);
        wrong += image.pixel(x, y) != (inside ? op.result(before) : before) ? 1 : 0;
      }
    EXPECT_EQ(wrong, 0);
  }
}

// A filled or wide-pen shape sets the pixels of the shape drawn by Qt alone
// on a canvas of its own, cut at the clip, in every raster operation it can
// be drawn in: wherever it lies, across the clip's and the window's edges,
// and however small or large.
TEST_F(PrimitivesTest, MaskedShapesSetThePixelsOfTheShapeAloneCutAtTheClip) {
  enum Op { COPY, XOR, CLEAR_BITS, SET_BITS };
  struct Case {
    const char* name;
    bool viewport_clips;  // the second pen draws over the whole window
    std::vector<Op> ops;
    std::function<void()> draw;  // with the pen it sets and takes back
    std::function<void(QPainter&)> alone;  // the same shape in window pixels
  };
  auto wide_pen = [](QPainter& p, int width, Qt::PenStyle style, Qt::PenCapStyle cap) {
    p.setPen(QPen(Qt::black, width, style, cap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
  };
  const std::vector<Case> cases = {
      {"fill across the clip's corner and the window's edge",
       true,
       {COPY, XOR, CLEAR_BITS, SET_BITS},
       [] {
         const std::int32_t points[] = {-40, 20, 230, -30, 150, 260, 60, 120};
         const std::int32_t four = 4;
         fill_polygons(1, &four, points);
       },
       [](QPainter& p) {
         // Filled 3 pixels down.
         p.drawPolygon(QPolygon({QPoint(-40, 23), QPoint(230, -27), QPoint(150, 263), QPoint(60, 123)}),
                       Qt::OddEvenFill);
       }},
      {"second brush across the window's edges",
       false,
       {COPY},
       [] {
         const std::int32_t points[] = {-30, up(10), 350, up(60), 200, up(260)};
         fill_polygon_b(3, points);
       },
       [](QPainter& p) {
         p.drawPolygon(QPolygon({QPoint(-30, 10), QPoint(350, 60), QPoint(200, 260)}));
       }},
      {"wide polyline leaving the clip",
       true,
       {COPY, XOR},
       [] {
         set_line_width(3);  // 4 pixels
         std::int32_t x[] = {20, 120, 260, 330}, y[] = {up(10), up(100), up(40), up(200)};
         draw_polyline_n(x, y, 4);
         set_line_width(0);
       },
       [&](QPainter& p) {
         wide_pen(p, 4, Qt::SolidLine, Qt::RoundCap);
         p.drawPolyline(QPolygon({QPoint(20, 10), QPoint(120, 100), QPoint(260, 40), QPoint(330, 200)}));
       }},
      {"wide dashed polyline from outside the window",
       true,
       {COPY, XOR},
       [] {
         set_line_width(2);
         set_line_style(PEN_DASH);
         std::int32_t x[] = {-60, 30, 250}, y[] = {up(-20), up(70), up(170)};
         draw_polyline_n(x, y, 3);
         set_line_style(PEN_SOLID);
         set_line_width(0);
       },
       [&](QPainter& p) {
         wide_pen(p, 3, Qt::DashLine, Qt::RoundCap);
         p.drawPolyline(QPolygon({QPoint(-60, -20), QPoint(30, 70), QPoint(250, 170)}));
       }},
      {"thick flat-ended line through the clip",
       true,
       {COPY, XOR},
       [] {
         set_line_width_exact(7);
         const float from[] = {-20.0f, static_cast<float>(up(50))}, to[] = {300.0f, static_cast<float>(up(200))};
         draw_thick_line(from, to, 0);
         set_line_width(0);
       },
       [&](QPainter& p) {
         p.setPen(QPen(Qt::black, 7, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
         p.drawLine(QPoint(-20, 50), QPoint(300, 200));
       }},
      // Circles are drawn about (x, y + 4).
      {"wide circle of radius 1 on the clip's corner",
       true,
       {COPY, XOR},
       [] {
         set_line_width(2);  // 3 pixels
         draw_circle_outline(240, 26, 1, 0, 1);
         set_line_width(0);
       },
       [&](QPainter& p) {
         wide_pen(p, 3, Qt::SolidLine, Qt::RoundCap);
         p.drawEllipse(QRectF(239, 29, 2, 2));
       }},
      {"wide circle of radius 2 on the window's edge",
       true,
       {COPY, XOR},
       [] {
         set_line_width(2);
         draw_circle_outline(0, 96, 2, 0, 1);
         set_line_width(0);
       },
       [&](QPainter& p) {
         wide_pen(p, 3, Qt::SolidLine, Qt::RoundCap);
         p.drawEllipse(QRectF(-2, 98, 4, 4));
       }},
      {"wide circle larger than the window",
       true,
       {COPY, XOR},
       [] {
         set_line_width(4);  // 5 pixels
         draw_circle_outline(-800, 96, 900, 0, 1);
         set_line_width(0);
       },
       [&](QPainter& p) {
         wide_pen(p, 5, Qt::SolidLine, Qt::RoundCap);
         p.drawEllipse(QRectF(-1700, -800, 1800, 1800));
       }},
      {"wide quarter arc across the clip's edge",
       true,
       {COPY, XOR},
       [] {
         set_line_width(2);
         draw_arc(230, 100, 60, 0.0f, 1.5707964f);  // east to north
         set_line_width(0);
       },
       [&](QPainter& p) {
         wide_pen(p, 3, Qt::SolidLine, Qt::RoundCap);
         p.drawArc(QRectF(170, 44, 120, 120), 0, 90 * 16);
       }},
  };
  // On the window's left edge, inside it on the other three.
  const QRect viewport(0, 30, 240, 150);
  const QImage blank = canvas().copy();
  for (const Case& c : cases) {
    const QImage alone = drawn_alone(canvas().size(), c.alone);
    for (const QRect clip : {viewport, QRect(0, 0, WIDTH, HEIGHT)}) {
      for (const Op op : c.ops) {
        SCOPED_TRACE(std::string(c.name) + ", operation " + std::to_string(op) + ", clip " +
                     std::to_string(clip.width()));
        set_viewport_clip(clip.x(), clip.y(), clip.width(), clip.height());
        set_drawing_colour(op == SET_BITS ? 8 : op == CLEAR_BITS ? 0 : 3);
        // Every pixel under the shape changes: white under a fill that clears
        // bits, the background otherwise.
        if (op == CLEAR_BITS) {
          const std::int32_t whole[] = {0, 0, WIDTH, HEIGHT};
          fill_rect_second_pen(whole);
        }
        select_geometry_mode();
        const QImage before = canvas().copy();
        if (op == XOR) set_copy_or_xor(0);
        if (op == CLEAR_BITS || op == SET_BITS) set_fill_style(8);
        c.draw();
        const QImage after = canvas().copy();
        if (op == XOR) c.draw();
        set_fill_style(15);
        set_copy_or_xor(1);
        const QRect cut = c.viewport_clips ? clip : QRect(0, 0, WIDTH, HEIGHT);
        int covered = 0, wrong = 0;
        std::vector<std::uint32_t> values;
        for (int y = 0; y < HEIGHT; ++y)
          for (int x = 0; x < WIDTH; ++x) {
            const bool ink = cut.contains(x, y) && inked(alone, x, y);
            const std::uint32_t was = before.pixel(x, y) & 0xFFFFFF, now = after.pixel(x, y) & 0xFFFFFF;
            covered += ink ? 1 : 0;
            wrong += ink != (now != was) ? 1 : 0;
            if (ink && (values.empty() || values.back() != now)) values.push_back(now);
          }
        EXPECT_GT(covered, 0);
        EXPECT_EQ(wrong, 0);
        // One colour over one colour: every covered pixel comes out the same.
        std::sort(values.begin(), values.end());
        EXPECT_EQ(std::unique(values.begin(), values.end()) - values.begin(), 1);
        if (op == XOR) {
          EXPECT_EQ(canvas(), before) << "drawn twice";
        }
        canvas() = blank;
      }
    }
  }
}

}  // namespace

namespace {

// Shapes wholly outside the clip leave the canvas as it was and draw
// nothing: no painter is started on an empty mask (Qt would warn for each).
std::vector<std::string>& qt_warnings() {
  static std::vector<std::string> seen;
  return seen;
}

void keep_qt_warning(QtMsgType, const QMessageLogContext&, const QString& text) {
  qt_warnings().push_back(text.toStdString());
}

TEST_F(PrimitivesTest, MaskedShapesWhollyOutsideTheClipDrawNothingAndWarnNothing) {
  set_viewport_clip(0, 0, 100, 100);
  select_geometry_mode();
  const QImage before = canvas().copy();
  qt_warnings().clear();
  const QtMessageHandler previous = qInstallMessageHandler(keep_qt_warning);
  const std::int32_t four = 4;
  const std::int32_t square[] = {300, up(300), 340, up(300), 340, up(340), 300, up(340)};
  fill_polygons(1, &four, square);
  set_line_width(3);
  std::int32_t x[] = {300, 380}, y[] = {up(200), up(260)};
  draw_polyline(x, y, 1);
  draw_circle_outline(400, up(400), 20, 0, 1);
  set_line_width(0);
  qInstallMessageHandler(previous);
  EXPECT_TRUE(qt_warnings().empty()) << qt_warnings().front();
  EXPECT_EQ(canvas(), before);
}

}  // namespace
