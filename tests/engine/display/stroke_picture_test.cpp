// Lines in every font, arcs and circles drawn on the engine's window: the
// picture is kept as a test artifact and its pixels must lie where the view
// mapping puts the strokes.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstdlib>

#include "engine/display/arc_strokes.h"
#include "engine/display/block_dspscr.h"
#include "engine/display/line_strokes.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/store/saved_state.h"
#include "engine/window/drawing_modes.h"
#include "tests/shell/graphics/mapped_window_fixture.h"
#include "tests/support/test_paths.h"

namespace {

constexpr float kPi = 3.1415927f;

class StrokePicture : public MappedWindowTest {
 protected:
  void SetUp() override {
    MappedWindowTest::SetUp();
    CMDSTA.display_tolerance = 0.005f;
    // Dashes of 12.5 pixels and more: the lengths are paper inches over the
    // display scale.
    VIEWST.screen_scale = 0.1f;
    const float box[4] = {0, 0, WIDTH - 1, HEIGHT - 1};
    std::copy(box, box + 4, VIEWST.pixel_box);
    VIEWST.pixel_step = 10.0f;
    const float dashes[5] = {0.125f, 0.75f, 0.0625f, 0.375f, 0.125f};
    std::copy(dashes, dashes + 5, SYSMOD.dash_lengths);
    SYSMOD.dot_length = 0.01f;
    ENTHDR.entity_type = 2;
  }
  // Window row of an engine y.
  static int row(float y) { return HEIGHT - static_cast<int>(std::lround(20 + 10 * y)); }
  static int column(float x) { return static_cast<int>(std::lround(20 + 10 * x)); }
};

TEST_F(StrokePicture, StrokesLieWhereTheViewMappingPutsThem) {
  // Lines from x = 1 to 15 at y = 1 + 2 font.
  for (std::int32_t font = 0; font <= 9; ++font) {
    ENTHDR.entity_type = 2;
    ENTHDR.field_26_31 = font;
    const float y = 1.0f + 2.0f * static_cast<float>(font);
    const float seg[6] = {1, y, 0, 15, y, 0};
    std::copy(seg, seg + 6, CMDSTA.stroke_buffer);
    DSPSTA.pen_down = 0;
    std::int32_t none = 0;
    draw_line_entity(none);
  }
  // A circle about (25, 12) of radius 3 and an upper half circle about
  // (25, 4) of radius 1.5.
  ENTHDR.entity_type = 3;
  ENTHDR.field_26_31 = 0;
  for (const auto& a : {std::array<float, 6>{0, 2 * kPi, 25, 12, 0, 3}, std::array<float, 6>{0, kPi, 25, 4, 0, 1.5f}}) {
    std::copy(a.begin(), a.end(), CMDSTA.stroke_buffer);
    std::int32_t none = 0;
    draw_arc_entity(none);
  }
  flush_screen_polyline();
  canvas().save(QString::fromStdString(testsupport::artifacts_dir() + "/display_strokes.png"));

  const std::uint32_t background = engine_colour(0);
  auto drawn = [&](int x, int y) { return pixel(x, y) != background; };
  // Every line runs from column 30 to 170 on its row; the dashed ones have
  // gaps, the solid one none.
  for (std::int32_t font = 0; font <= 9; ++font) {
    SCOPED_TRACE(font);
    const int r = row(1.0f + 2.0f * static_cast<float>(font));
    EXPECT_TRUE(drawn(column(1), r));
    EXPECT_TRUE(drawn(column(15), r));
    EXPECT_FALSE(drawn(column(1) - 2, r));
    EXPECT_FALSE(drawn(column(15) + 2, r));
    int gaps = 0;
    for (int x = column(1); x <= column(15); ++x) gaps += drawn(x, r) ? 0 : 1;
    if (font == 0) {
      EXPECT_EQ(gaps, 0);
    } else {
      EXPECT_GT(gaps, 0);
    }
    EXPECT_FALSE(drawn(column(8), r - 3));  // nothing beside the line
  }
  // The circle: its four quadrant points, not its centre.
  const int cx = column(25), cy = row(12);
  for (const auto& p : {std::array<int, 2>{cx + 30, cy}, {cx - 30, cy}, {cx, cy - 30}, {cx, cy + 30}}) {
    bool near = false;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) near = near || drawn(p[0] + dx, p[1] + dy);
    EXPECT_TRUE(near) << p[0] << "," << p[1];
  }
  EXPECT_FALSE(drawn(cx, cy));
  // The half circle: its top is drawn, its bottom is not.
  const int hx = column(25), hy = row(4);
  bool top = false, bottom = false;
  for (int d = -1; d <= 1; ++d) {
    top = top || drawn(hx + d, hy - 15) || drawn(hx, hy - 15 + d);
    bottom = bottom || drawn(hx + d, hy + 15) || drawn(hx, hy + 15 + d);
  }
  EXPECT_TRUE(top);
  EXPECT_FALSE(bottom);
}

}  // namespace
