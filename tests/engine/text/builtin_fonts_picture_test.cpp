// The built-in fonts drawn as pictures: every printable character of every
// font number kept as a test artifact, and a glyph drawn straight to window
// pixels landing where the output pipeline puts it.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/display/block_dspscr.h"
#include "engine/display/block_dspsta.h"
#include "engine/display/block_scrwin.h"
#include "engine/display/screen_layer.h"
#include "engine/display/stroke_output.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/store/saved_state.h"
#include "engine/text/builtin_fonts.h"
#include "engine/window/drawing_modes.h"
#include "tests/shell/graphics/mapped_window_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using Drawer = void (*)(const float*, float, std::int32_t, const char*, std::int32_t, float, std::int32_t,
                        std::int32_t);

// Strokes as the pipeline receives them, in drawing units.
class StrokeCollector : public StrokeObserver {
 public:
  std::vector<std::vector<QPointF>> strokes;
  void on_point(const float (&p)[3], bool, std::int32_t pen_down) override {
    if (pen_down == 0 || strokes.empty()) strokes.emplace_back();
    strokes.back().emplace_back(p[0], p[1]);
    DSPSTA.pen_down = 1;
  }
};

class BuiltinFontPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = saved_state;
    CMDSTA = CmdstaBlock{};
    SYSMOD = SysmodBlock{};
    ICNTL = IcntlBlock{};
    ENTHDR = EnthdrBlock{};
    CMDSTA.zclip_on = 1;  // the pipeline only reports the points
    CMDSTA.output_target = 2;
    CMDSTA.char_ratios[0] = 1.1f;
    CMDSTA.char_ratios[1] = 1.0f;
    CMDSTA.char_ratios[2] = 1.6f;
  }
  void TearDown() override { saved_state = saved_; }
  SavedState saved_{};
};

TEST_F(BuiltinFontPicture, EveryFontNumbersPrintableCharactersAreKeptAsAPicture) {
  struct Font {
    Drawer drawer;
    std::int32_t number;
  };
  const Font fonts[] = {{text_standard_font, 0}, {text_standard_font, 1}, {text_lefont, 2},      {text_lefont, 3},
                        {text_tefont, 4},        {text_tefont, 5},        {text_triplex_font, 6}};
  // Codes 32 to 130 without the line break, in three lines of 33 per font.
  std::string all;
  for (int c = 32; c <= 130; ++c)
    if (c != 127) all += static_cast<char>(c);
  constexpr float H = 1.0f;
  constexpr int PER_LINE = 33;
  constexpr double SCALE = 32.0;  // pixels per drawing unit
  const int lines_per_font = (static_cast<int>(all.size()) + PER_LINE - 1) / PER_LINE;
  const double line_pitch = 1.6 * H, font_pitch = lines_per_font * line_pitch + 0.8;
  const int width = static_cast<int>((PER_LINE * 1.1 + 1) * SCALE);
  const int height = static_cast<int>((std::size(fonts) * font_pitch + 1) * SCALE);
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1.2));
  auto to_image = [&](const QPointF& p) { return QPointF(0.5 * SCALE + p.x() * SCALE, height - p.y() * SCALE); };

  std::size_t strokes_drawn = 0;
  for (std::size_t f = 0; f < std::size(fonts); ++f) {
    SCOPED_TRACE(fonts[f].number);
    StrokeCollector collector;
    StrokeObserver* previous = set_stroke_observer(&collector);
    for (int line = 0; line < lines_per_font; ++line) {
      const std::string piece = all.substr(static_cast<std::size_t>(line * PER_LINE), PER_LINE);
      const float origin[3] = {0.0f, static_cast<float>((std::size(fonts) - f) * font_pitch - (line + 1) * line_pitch),
                               0.0f};
      fonts[f].drawer(origin, H, static_cast<std::int32_t>(piece.size()), piece.data(), 1, 0.0f, fonts[f].number, 0);
    }
    set_stroke_observer(previous);
    EXPECT_GT(collector.strokes.size(), 150u);  // at least one stroke for each of the 97 glyphs, most more
    for (const auto& stroke : collector.strokes) {
      QPolygonF poly;
      for (const QPointF& p : stroke) poly << to_image(p);
      painter.drawPolyline(poly);
    }
    strokes_drawn += collector.strokes.size();
  }
  painter.end();
  const std::filesystem::path folder = std::filesystem::path(testsupport::artifacts_dir());
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "builtin_fonts.png";
  ASSERT_TRUE(picture.save(QString::fromStdString(file.string())));
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_GT(strokes_drawn, 7u * 150u);
}

// ---- On the engine's window ----

class BuiltinFontOnWindow : public MappedWindowTest {
 protected:
  void SetUp() override {
    MappedWindowTest::SetUp();
    SYSMOD.greek_text = 0;
    ICNTL.text_inside_window = 0;
    CMDSTA.char_ratios[0] = 1.1f;
    CMDSTA.char_ratios[1] = 1.0f;
    CMDSTA.char_ratios[2] = 1.6f;
    VIEWST.screen_scale = 10.0f;
    VIEWST.window_width = WIDTH;
    // The window's box, which beginning an entity's output makes the clip
    // box; the screen buffer turns rows over by the window height.
    VIEWST.screen_min[0] = VIEWST.screen_min[1] = 0;
    VIEWST.screen_max[0] = WIDTH - 1;
    VIEWST.screen_max[1] = HEIGHT - 1;
    saved_scrwin_height_ = SCRWIN.height;
    SCRWIN.height = HEIGHT;
    DSPSTA.extents_pass = 0;
    ENTHDR.entity_type = 37;
  }
  void TearDown() override {
    SCRWIN.height = saved_scrwin_height_;
    MappedWindowTest::TearDown();
  }
  // The window pixels that an engine pixel (x, y up) may have lit: its own
  // and its neighbours.
  static bool drawn_near(int x, int y) {
    const std::uint32_t background = engine_colour(0);
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (pixel(x + dx, HEIGHT - (y + dy)) != background) return true;
    return false;
  }
  void draw_a() {
    // "A" 10 units (100 pixels) high at (2, 2): the pen at pixel (40.5, 40.5).
    const float origin[3] = {2.0f, 2.0f, 0.0f};
    begin_entity_output(0, 0);
    DSPSTA.pen_down = 0;
    text_standard_font(origin, 10.0f, 1, "A", 1, 0.0f, 0, 0);
    flush_screen_polyline();
  }

  std::int32_t saved_scrwin_height_ = 0;
};

TEST_F(BuiltinFontOnWindow, PixelPathAndPipelineDrawTheGlyphAtTheSamePixels) {
  for (const std::int32_t inside : {1, 0}) {
    SCOPED_TRACE(inside);
    canvas().fill(engine_colour(0));
    ICNTL.text_inside_window = inside;
    DSPSTA.screen_direct = 0;
    draw_a();
    EXPECT_EQ(DSPSTA.screen_direct, inside);
    // The apex (4, 13), the feet (0, 3) and (8, 3), the crossbar's middle
    // (4, 8): 10 pixels per grid unit from the pen.
    EXPECT_TRUE(drawn_near(80, 140));
    EXPECT_TRUE(drawn_near(40, 40));
    EXPECT_TRUE(drawn_near(120, 40));
    EXPECT_TRUE(drawn_near(80, 90));
    EXPECT_TRUE(drawn_near(60, 90));
    // Inside the A under the crossbar, and beside it, nothing.
    EXPECT_FALSE(drawn_near(80, 60));
    EXPECT_FALSE(drawn_near(140, 90));
  }
  canvas().save(QString::fromStdString(testsupport::artifacts_dir() + "/builtin_font_on_window.png"));
}

}  // namespace
