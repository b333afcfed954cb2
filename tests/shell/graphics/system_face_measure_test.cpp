// Texts in a system face measured through the window layer: long note lines
// are measured whole, and the window's text font is put back afterwards.
#include <QFontMetricsF>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "engine/display/block_dspsta.h"
#include "engine/display/stroke_output.h"
#include "engine/store/saved_state.h"
#include "engine/text/block_fontnm.h"
#include "engine/text/block_txtmod.h"
#include "engine/text/text_drawing.h"
#include "engine/text/text_layout.h"
#include "engine/window/main_window.h"
#include "engine/window/text_fonts.h"
#include "shell/device/graphics_device.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

class SystemFaceMeasure : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    FONTNM.table_font_count = 1;
    TXTMOD.font_kind[0] = 12;
    std::memset(FONTNM.face_string[0], 0, sizeof FONTNM.face_string[0]);
    std::strcpy(FONTNM.face_string[0], "DejaVu Sans Mono");
    VIEWST.default_scale = 20.0f;
    CMDSTA.text_dim_gap = 0.1f;
  }
  void TearDown() override {
    FONTNM.table_font_count = 0;
    TXTMOD.font_kind[0] = 0;
    DeviceTest::TearDown();
  }
};

TEST_F(SystemFaceMeasure, ANoteLineLongerThanTheMeasuringBufferIsMeasuredWhole) {
  // The face at the measuring height, as the layout selects it.
  std::int32_t height = 20;
  select_truetype_font("DejaVu Sans Mono", height, 1.0f, 0.1f, 0);
  const double advance = QFontMetricsF(graphics_device()->font.font).horizontalAdvance(QChar('M'));
  ASSERT_GT(advance, 1.0);
  select_text_font_metrics(SMALL_FONT_HANDLE);

  const float origin[3] = {0.0f, 0.0f, 1.0f};
  const float ratios[3] = {1.1f, 1.0f, 1.5f};
  for (const std::size_t n : {std::size_t{10}, std::size_t{256}, std::size_t{2036}}) {
    const std::string line(n, 'M');
    const TextLayout got = layout_text_chars(origin, ratios, line, 11, 0.1f);
    // Pixels over the measuring height give character heights (h = 1).
    const double expected = static_cast<double>(n) * advance / 20.0;
    EXPECT_NEAR(got.box[2] - 0.1f, expected, expected * 0.02 + 0.1) << n;
  }
  // The menu font is the window's text font again.
  const QFont menu = graphics_device()->font.font;
  const std::string line(300, 'M');
  (void)layout_text_chars(origin, ratios, line, 11, 0.1f);
  EXPECT_EQ(graphics_device()->font.font, menu);
}

class PenMoves : public StrokeObserver {
 public:
  std::vector<std::array<float, 3>> points;  // x, y, pen down
  void on_point(const float (&p)[3], bool, std::int32_t pen_down) override {
    points.push_back({p[0], p[1], static_cast<float>(pen_down)});
    DSPSTA.pen_down = 1;
  }
};

TEST_F(SystemFaceMeasure, RightJustificationMovesBackByTheMeasuredWidthAndThreeIsLeft) {
  CMDSTA.zclip_on = 1;  // the pipeline only reports the points
  CMDSTA.output_target = 2;
  CMDSTA.char_ratios[0] = 1.0f;
  CMDSTA.char_ratios[1] = 1.0f;
  CMDSTA.char_ratios[2] = 1.5f;
  VIEWST.screen_scale = 20.0f;
  SYSMOD.greek_text = 1;  // greeked: the dashed baseline shows the line's extent
  PenMoves moves;
  StrokeObserver* before = set_stroke_observer(&moves);
  const float origin[3] = {10.0f, 5.0f, 0.0f};
  draw_truetype_text(origin, 1.0f, 4, "MMMM", 1, 0.0f, 11, 3, 1);
  ASSERT_EQ(moves.points.size(), 2u);
  const float width = moves.points[1][0] - moves.points[0][0];
  EXPECT_GT(width, 1.0f);  // four characters of about 0.6 character heights
  EXPECT_FLOAT_EQ(moves.points[0][0], 10.0f);
  EXPECT_EQ(moves.points[0][2], 0.0f);
  EXPECT_EQ(moves.points[1][2], 1.0f);
  moves.points.clear();
  draw_truetype_text(origin, 1.0f, 4, "MMMM", 1, 0.0f, 11, 2, 1);
  ASSERT_EQ(moves.points.size(), 2u);
  EXPECT_NEAR(moves.points[0][0], 10.0f - width, 1e-4f);
  EXPECT_NEAR(moves.points[1][0], 10.0f, 1e-4f);
  moves.points.clear();
  draw_truetype_text(origin, 1.0f, 4, "MMMM", 1, 0.0f, 11, 1, 1);
  ASSERT_EQ(moves.points.size(), 2u);
  EXPECT_NEAR(moves.points[0][0], 10.0f - width / 2.0f, 1e-4f);
  set_stroke_observer(before);
  SYSMOD.greek_text = 0;
  CMDSTA = CmdstaBlock{};
}

}  // namespace
