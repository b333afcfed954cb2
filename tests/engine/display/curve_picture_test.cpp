// Every curve type drawn on the engine's window: the picture is kept as a
// test artifact and its pixels must lie where the view mapping puts the
// curves.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstdlib>

#include "engine/display/block_dspscr.h"
#include "engine/display/block_scrwin.h"
#include "engine/display/screen_layer.h"
#include "engine/display/stroke_routines.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"
#include "engine/window/drawing_modes.h"
#include "tests/engine/display/display_fixture.h"
#include "tests/shell/graphics/device_fixture.h"
#include "tests/support/test_paths.h"

namespace {

constexpr float kPi = 3.1415927f;

class CurvePicture : public DisplayFixture {
 protected:
  // Window row and column of an engine point (10 pixels a unit from (20, 20)).
  static int row(float y) { return PictureWindow::HEIGHT - static_cast<int>(std::lround(20 + 10 * y)); }
  static int column(float x) { return static_cast<int>(std::lround(20 + 10 * x)); }
  // Something is drawn within a pixel of the point.
  static bool drawn_near(float x, float y) {
    const std::uint32_t background = PictureWindow::engine_colour(0);
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (PictureWindow::pixel(column(x) + dx, row(y) + dy) != background) return true;
    return false;
  }
  std::int32_t coloured(std::int32_t id) {
    eu02(id);
    ENTHDR.colour = 1;
    eu03(id);
    return id;
  }
  void draw(std::int32_t id, void (*routine)(std::int32_t&)) {
    eu04(id);
    std::int32_t e = id;
    routine(e);
  }
};

TEST_F(CurvePicture, EveryCurveTypeLiesWhereTheViewMappingPutsIt) {
  PictureWindow window;
  window.open();
  DSPSCR.screen_colour = -1;
  set_drawing_colour(1);
  // Paper lengths over the display scale: a point marker of 3.3 pixels.
  VIEWST.screen_scale = 0.1f;
  // The screen buffer turns engine rows into window rows by the window's height.
  const std::int32_t saved_height = SCRWIN.height;
  SCRWIN.height = PictureWindow::HEIGHT;

  const std::int32_t point = coloured(make_curve({TYPE_POINT, 30, 0, {}, {2, 20, 0}}));
  // An ellipse a 3, b 1.5 about (6, 17).
  const std::int32_t ellipse = coloured(
      make_curve({TYPE_CONIC, 0, 0, {CONIC_ELLIPSE, 10}, {0, 2 * kPi, 0, 9, 17, 9, 17, 6, 17, 3, 1.5f, 0, 1}}));
  // A planar spline through (10, 14), (12, 14) and (12, 17).
  const std::int32_t planar = coloured(make_curve(
      {TYPE_PLANAR_SPLINE, 0, 0, {3, 8, 8, 0, 0, 0}, {0,  5, 5,    10,     14, 12, 17, 0,       0,    0,    10,
                                                      14, 0, 0.5f, -0.25f, 2,  12, 14, kPi / 2, 0.2f, 0.1f, 5}}));
  // A zigzag 2-D string and a filled square.
  const std::int32_t zigzag =
      coloured(make_curve({TYPE_2D_STRING, 0, 0, {4}, {1, 4, 0, 16, 14, 18, 18, 20, 14, 22, 18}}));
  const std::int32_t square =
      coloured(make_curve({TYPE_2D_STRING, 1, 0, {5}, {1, 5, 0, 24, 14, 28, 14, 28, 18, 24, 18, 24, 14}}));
  // A 3-D spline from (1, 8) to (3, 10).
  const std::int32_t spline = coloured(make_curve({TYPE_3D_SPLINE,
                                                   SPLINE3D_KNOTS_WITH_DERIVATIVES,
                                                   0,
                                                   {2, 10},
                                                   {0, 2, 0, 1, 8, 0, 2, 0, 0, 2, 3, 10, 0, 0, 2, 0}}));
  // A 3-D string over one record.
  const std::int32_t record = make_curve({TYPE_POINT_RECORD, 1, 0, {2, 3, 0}, {6, 8, 0, 8, 10, 0, 10, 8, 0}});
  const std::int32_t string3d = coloured(make_curve({TYPE_3D_STRING, 0, 0, {1, record}, {1, 3}}));
  // Two segments and the lower half of a circle about (18, 8).
  const std::int32_t line_arc =
      coloured(make_curve({TYPE_LINE_ARC_STRING, 0, 0, {2, 2, -1}, {0, 12, 8, 14, 10, 16, 8, 180, 0, 18, 8, 2}}));
  // Six short lines round (25, 6) and a 4 x 2 grid of them from (1, 1).
  const std::int32_t member = line(0, 0, 1, 0);
  const std::int32_t ring = coloured(make_curve({TYPE_CIRC_ARRAY, 0, 0, {member, 6, 2, 1}, {25, 6, 0, 3, 0, kPi / 3}}));
  const std::int32_t grid = coloured(make_curve({TYPE_RECT_ARRAY, 0, 0, {member, 4, 2, 2, 1}, {1, 1, 0, 2, 1.5f, 0}}));

  CMDSTA.deg_to_rad = 0.017453292f;
  draw(point, draw_point_entity);
  draw(ellipse, draw_conic_type4);
  draw(planar, draw_conic_type5);
  draw(zigzag, draw_string_2d_entity);
  eu04(square);
  ENTHDR.field_24_25 = 1;
  std::int32_t s = square;
  draw_string_2d_entity(s);
  draw(spline, draw_type7_9_entity);
  draw(string3d, draw_type10_entity);
  draw(line_arc, draw_type11_entity);
  draw(ring, draw_type12_13_entity);
  draw(grid, draw_type12_13_entity);
  flush_screen_polyline();

  PictureWindow::canvas().save(QString::fromStdString(testsupport::artifacts_dir() + "/curve_strokes.png"));

  struct Spot {
    const char* what;
    float x, y;
    bool drawn;
  } spots[] = {
      {"point centre", 2, 20, true},          {"ellipse right", 9, 17, true},  {"ellipse top", 6, 18.5f, true},
      {"ellipse centre", 6, 17, false},       {"spline start", 10, 14, true},  {"spline corner", 12, 14.1f, true},
      {"spline end", 12, 17, true},           {"zigzag top", 18, 18, true},    {"zigzag middle", 19, 16, true},
      {"under the zigzag", 18, 15, false},    {"filled square", 26, 16, true}, {"3-D spline end", 3, 10, true},
      {"3-D string apex", 8, 10, true},       {"3-D string gap", 8, 8, false}, {"arc bottom", 18, 6, true},
      {"above the arc", 18, 9, false},        {"line apex", 14, 10, true},     {"ring element 1", 28.5f, 6, true},
      {"ring element 4", 22.5f, 6, true},     {"ring centre", 25, 6, false},   {"grid element 8", 7.5f, 2.5f, true},
      {"between grid rows", 2, 1.75f, false},
  };
  for (const Spot& p : spots) EXPECT_EQ(drawn_near(p.x, p.y), p.drawn) << p.what;
  SCRWIN.height = saved_height;
  window.close();
}

}  // namespace
