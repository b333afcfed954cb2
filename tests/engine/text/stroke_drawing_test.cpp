// Drawing a text from stroke arrays: the point transform, advance and
// justification, line breaks, greeking, the filled areas sent to devices,
// Korean syllables, and indexes that point past the arrays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/display/block_dspsta.h"
#include "engine/display/output_devices.h"
#include "engine/display/stroke_common.h"
#include "engine/display/stroke_output.h"
#include "engine/exec/byte_files.h"
#include "engine/store/block_strids.h"
#include "engine/store/saved_state.h"
#include "engine/text/stroke_fonts.h"
#include "output/block_plotst.h"
#include "output/postscript/postscript_output.h"
#include "tests/engine/text/text_fixture.h"
#include "tests/support/run_program.h"

namespace {

struct Drawn {
  float x, y, z;
  std::int32_t pen_down;
  bool listed = true;
};

class Recorder : public StrokeObserver, public OutputDeviceObserver {
 public:
  std::vector<Drawn> points;
  std::vector<std::int32_t> codes;
  void on_point(const float (&p)[3], bool listed, std::int32_t pen_down) override {
    points.push_back({p[0], p[1], p[2], pen_down, listed});
    DSPSTA.pen_down = 1;  // as the pipeline leaves it after a point
  }
  void on_code(std::int32_t, float, float, std::int32_t code) override { codes.push_back(code); }
};

class StrokeDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    CMDSTA = CmdstaBlock{};
    SYSMOD = SysmodBlock{};
    ICNTL = IcntlBlock{};
    CMDSTA.zclip_on = 1;  // the pipeline only reports the points
    CMDSTA.output_target = 2;
    SYSMOD.device = 1;
    CMDSTA.char_ratios[0] = 1.0f;
    CMDSTA.char_ratios[1] = 1.0f;
    CMDSTA.char_ratios[2] = 2.0f;
    CMDSTA.work_depth = 0.5f;
    previous_stroke_ = set_stroke_observer(&rec);
    previous_device_ = set_output_device_observer(&rec);
    std::string why;
    ASSERT_TRUE(read_stroke_font(texttest::box_font(), *box_, why)) << why;
  }
  void TearDown() override {
    set_stroke_observer(previous_stroke_);
    set_output_device_observer(previous_device_);
  }

  void draw(const std::string& text, float angle = 0.0f, std::int32_t justification = 0, std::int32_t style = 7) {
    const float origin[3] = {0.0f, 0.0f, 0.0f};
    draw_stroke_font_text(origin, 1.0f, static_cast<std::int32_t>(text.size()), text.data(), 1, angle, style,
                          justification, view_of(*box_));
  }

  Recorder rec;
  std::unique_ptr<StrokeArrays> box_ = std::make_unique<StrokeArrays>();

 private:
  StrokeObserver* previous_stroke_ = nullptr;
  OutputDeviceObserver* previous_device_ = nullptr;
};

// The box "!" of the fixture: h = 250, d = 100, width 30.
constexpr float BOX_X0 = 10.0f / 250.0f, BOX_X1 = 20.0f / 250.0f, BOX_WIDTH = 30.0f / 250.0f;

TEST_F(StrokeDrawing, PointsAreScaledToTheHeightAboveTheBaseline) {
  draw("!");
  ASSERT_EQ(rec.points.size(), 5u);
  const Drawn expected[] = {
      {BOX_X0, 0, 0.5f, 0}, {BOX_X0, 1, 0.5f, 1}, {BOX_X1, 1, 0.5f, 1}, {BOX_X1, 0, 0.5f, 1}, {BOX_X0, 0, 0.5f, 1}};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(rec.points[i].x, expected[i].x, 1e-6) << i;
    EXPECT_NEAR(rec.points[i].y, expected[i].y, 1e-6) << i;
    EXPECT_FLOAT_EQ(rec.points[i].z, 0.5f);
    EXPECT_EQ(rec.points[i].pen_down, expected[i].pen_down) << i;
  }
}

TEST_F(StrokeDrawing, ATurnedTextTurnsEveryPoint) {
  draw("!", std::numbers::pi_v<float> / 2);
  ASSERT_EQ(rec.points.size(), 5u);
  // (x, y) becomes (-y, x).
  EXPECT_NEAR(rec.points[1].x, -1.0f, 1e-6);
  EXPECT_NEAR(rec.points[1].y, BOX_X0, 1e-6);
}

TEST_F(StrokeDrawing, CharactersAdvanceByWidthAndSpacing) {
  struct Case {
    float delta, aspect;
    float second_x0;
  };
  const Case cases[] = {
      {1.0f, 1.0f, BOX_WIDTH + BOX_X0},
      {1.2f, 1.0f, BOX_WIDTH + 0.2f + BOX_X0},
      {1.0f, 2.0f, 2 * BOX_WIDTH + 2 * BOX_X0},
  };
  for (const Case& c : cases) {
    rec.points.clear();
    CMDSTA.char_ratios[0] = c.delta;
    CMDSTA.char_ratios[1] = c.aspect;
    draw("!!");
    ASSERT_EQ(rec.points.size(), 10u);
    EXPECT_NEAR(rec.points[5].x, c.second_x0, 1e-5) << c.delta << " " << c.aspect;
  }
  // The space draws nothing and advances 200 grid units (0.8 of the height).
  rec.points.clear();
  CMDSTA.char_ratios[0] = 1.0f;
  CMDSTA.char_ratios[1] = 1.0f;
  draw(" !");
  ASSERT_EQ(rec.points.size(), 5u);
  EXPECT_NEAR(rec.points[0].x, 0.8f + BOX_X0, 1e-5);
}

TEST_F(StrokeDrawing, JustificationMovesTheLineStartBack) {
  struct Case {
    std::int32_t justification;
    float shift;
  };
  for (const Case& c : {Case{0, 0.0f}, Case{1, BOX_WIDTH / 2}, Case{2, BOX_WIDTH}, Case{7, BOX_WIDTH}}) {
    rec.points.clear();
    draw("!", 0.0f, c.justification);
    ASSERT_EQ(rec.points.size(), 5u);
    EXPECT_NEAR(rec.points[0].x, BOX_X0 - c.shift, 1e-6) << c.justification;
  }
}

TEST_F(StrokeDrawing, ALineBreakStartsTheNextLineOneDownspaceBelow) {
  // "!!", a break, "!": centred, the second line is justified on its own.
  draw("!!\x7f!", 0.0f, 1);
  ASSERT_EQ(rec.points.size(), 15u);
  EXPECT_NEAR(rec.points[0].x, BOX_X0 - BOX_WIDTH, 1e-6);
  EXPECT_NEAR(rec.points[10].x, BOX_X0 - BOX_WIDTH / 2, 1e-6);
  EXPECT_NEAR(rec.points[10].y, -2.0f, 1e-6);
}

TEST_F(StrokeDrawing, GreekedTextIsOneLinePerTextLine) {
  SYSMOD.greek_text = 1;
  draw("!!\x7f!");
  ASSERT_EQ(rec.points.size(), 4u);
  EXPECT_EQ(rec.points[0].pen_down, 0);
  EXPECT_NEAR(rec.points[1].x, 2 * BOX_WIDTH, 1e-6);
  EXPECT_NEAR(rec.points[2].y, -2.0f, 1e-6);
  EXPECT_NEAR(rec.points[3].x, BOX_WIDTH, 1e-6);
}

TEST_F(StrokeDrawing, NothingIsDrawnForNoCharacters) {
  draw("");
  const float origin[3] = {0, 0, 0};
  draw_stroke_font_text(origin, 1.0f, -3, "!", 1, 0.0f, 7, 0, view_of(*box_));
  EXPECT_TRUE(rec.points.empty());
}

TEST_F(StrokeDrawing, AnIndexPastThePointsDrawsNothing) {
  // Arrays made in memory, never read from a file: the drawer checks too.
  box_->char_index[2] = 3;
  box_->char_index[3] = 4;  // points 4 to 6 of 5
  draw("!");
  box_->char_index[3] = -7;
  draw("!");
  EXPECT_TRUE(rec.points.empty());
}

// The area codes a filled character sends: 1000 begin, 1001 next contour,
// 1002 fill.
std::int32_t areas(const std::vector<std::int32_t>& codes) {
  return static_cast<std::int32_t>(std::count(codes.begin(), codes.end(), 1002));
}

TEST_F(StrokeDrawing, FilledHelveticaSendsItsAreasToThePostScriptDevice) {
  SYSMOD.device = 4;
  // Text seen from another view than the one being drawn is stroked on the
  // PostScript device; the view's own text becomes PostScript text.
  ENTHDR.view = drawn_view_id() + 1;
  const float origin[3] = {0, 0, 0};
  // Helvetica Bold (Filled): the percent sign closes areas after contours 2 and 3.
  draw_helvetica_bold_text(origin, 1.0f, 1, "%", 1, 0.0f, 8, 0);
  EXPECT_EQ(rec.codes, (std::vector<std::int32_t>{1000, 1001, 1002, 1000, 1002, 1000, 1001, 1002}));
  EXPECT_EQ(areas(rec.codes), 3);
  // The letter o: one area with a hole.
  rec.codes.clear();
  draw_helvetica_regular_text(origin, 1.0f, 1, "o", 1, 0.0f, 10, 0);
  EXPECT_EQ(rec.codes, (std::vector<std::int32_t>{1000, 1001, 1002}));
  // Outline Helvetica and filled text on the screen send no area codes.
  rec.codes.clear();
  draw_helvetica_bold_text(origin, 1.0f, 1, "%", 1, 0.0f, 7, 0);
  EXPECT_TRUE(rec.codes.empty());
}

TEST_F(StrokeDrawing, HelveticaOfTheDrawnViewBecomesAPostScriptFont) {
  testsupport::TempDir dir;
  std::int32_t status = -1;
  create_binary_file((dir.path() / "t.pos").string(), STRIDS.aux_stream, status);
  ASSERT_EQ(status, 0);
  SYSMOD.device = 4;
  ENTHDR.view = drawn_view_id();
  const float origin[3] = {0, 0, 0};
  draw_helvetica_bold_text(origin, 1.0f, 1, "%", 1, 0.0f, 8, 0);
  draw_helvetica_regular_text(origin, 1.0f, 1, "o", 1, 0.0f, 9, 0);
  flush_ps_output();
  close_binary_file(STRIDS.aux_stream);
  STRIDS.aux_stream = -1;
  // Nothing stroked or filled through the pipeline: the text is in the file.
  EXPECT_TRUE(rec.codes.empty());
  EXPECT_TRUE(rec.points.empty());
  const std::string text = testsupport::read_file(dir.path() / "t.pos");
  EXPECT_NE(text.find("/sorf 0 def\n/OSFont5 FS\n"), std::string::npos);  // Bold, filled
  EXPECT_NE(text.find("/sorf 1 def\n/OSFont6 FS\n"), std::string::npos);  // Regular (index 9 is 7 to it)
  EXPECT_NE(text.find("  /percent {"), std::string::npos);
  EXPECT_NE(text.find("  /o {"), std::string::npos);
}

TEST_F(StrokeDrawing, MifAndThePlotRoutineGetOneAreaPerCharacter) {
  const float origin[3] = {0, 0, 0};
  struct Case {
    std::int32_t device;
    std::int32_t stroke_area_fills;
    std::vector<std::int32_t> codes;
  };
  const Case cases[] = {
      {7, 0, {1000, 1001, 1001, 1001, 1001, 1002}},
      {0, 0, {1000, 1001, 1001, 1001, 1001, 1002}},
      {0, 1, {}},  // "Stroke Area Fills?": outline only
      {1, 0, {}},
  };
  for (const Case& c : cases) {
    rec.codes.clear();
    SYSMOD.device = c.device;
    ICNTL.plot_area_fills = c.stroke_area_fills;
    draw_helvetica_bold_text(origin, 1.0f, 1, "%", 1, 0.0f, 8, 0);
    EXPECT_EQ(rec.codes, c.codes) << c.device;
  }
}

TEST(StrokeFill, ContourPixelsBecomeWindowPixelsFromTheTop) {
  struct Case {
    float x, y;
    std::int32_t height;
    std::int32_t wx, wy;
  };
  const Case cases[] = {
      {10.4f, 20.6f, 240, 10, 217},  // 240 - 21 - 2
      {10.5f, 0.0f, 240, 11, 238},
      {-40000.0f, 50000.0f, 240, -32000, -31762},
      {0.0f, -50000.0f, 240, 0, 32000},
  };
  for (const Case& c : cases) {
    const float pixel[2] = {c.x, c.y};
    const std::array<std::int32_t, 2> w = window_fill_point(pixel, c.height);
    EXPECT_EQ(w[0], c.wx) << c.x;
    EXPECT_EQ(w[1], c.wy) << c.y;
  }
}

TEST(StrokeFill, HatchSpansCrossTheContoursAt45Degrees) {
  using Contour = std::vector<std::array<float, 2>>;
  using Span = std::array<float, 4>;
  // The unit square, lines x - y = -0.5, 0 and 0.5: the diagonal passes
  // through two corners, each counted once; alternate lines run backward.
  const Contour square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
  const std::vector<Span> got = hatch_spans({square}, std::numbers::sqrt2_v<float> / 4, 0.0f);
  const std::vector<Span> expected = {{0, 0.5f, 0.5f, 1}, {1, 1, 0, 0}, {0.5f, 0, 1, 0.5f}};
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i)
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[i][k], expected[i][k], 1e-5) << i << " " << k;

  // A hole: the line through both squares' corners spans only the ring.
  const Contour outer = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}};
  const Contour inner = {{1, 1}, {3, 1}, {3, 3}, {1, 3}, {1, 1}};
  const std::vector<Span> ring = hatch_spans({outer, inner}, std::numbers::sqrt2_v<float> / 2, 0.0f);
  // Lines c = -3 .. 3 give 1, 1, 2, 2, 2, 2, 1 spans: where a line only touches
  // a corner of the hole the span is cut there or not at all.
  ASSERT_EQ(ring.size(), 11u);
  const Span diagonal[] = {{4, 4, 3, 3}, {1, 1, 0, 0}};
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(ring[4 + i][k], diagonal[i][k], 1e-5) << i << " " << k;

  // No spacing, no contours, or too fine a hatch: nothing.
  EXPECT_TRUE(hatch_spans({square}, 0.0f, 0.0f).empty());
  EXPECT_TRUE(hatch_spans({}, 0.1f, 0.0f).empty());
  EXPECT_TRUE(hatch_spans({square}, 1e-7f, 0.0f).empty());
}

TEST_F(StrokeDrawing, FilledCharactersAreHatchedOnDevicesWithoutAreas) {
  CMDSTA.units_scale = 1.0f;
  VIEWST.plot_scale = 1.0f;
  struct Case {
    std::int32_t device, stroke_area_fills;
    bool hatched;
  };
  for (const Case c : {Case{1, 0, true}, Case{0, 1, true}, Case{0, 0, false}, Case{4, 0, false}}) {
    rec.points.clear();
    SYSMOD.device = c.device;
    ICNTL.plot_area_fills = c.stroke_area_fills;
    PLOTST.fill_pen_width = 0.01f;
    draw("!", 0.0f, 0, 8);
    const auto hatch = std::count_if(rec.points.begin(), rec.points.end(), [](const Drawn& d) { return !d.listed; });
    EXPECT_EQ(hatch > 0, c.hatched) << c.device;
    if (c.hatched) {
      EXPECT_EQ(hatch % 2, 0);
      // Every span lies inside the box of the character.
      for (const Drawn& d : rec.points) {
        EXPECT_GE(d.x, BOX_X0 - 1e-4f);
        EXPECT_LE(d.x, BOX_X1 + 1e-4f);
      }
    }
  }
}

TEST_F(StrokeDrawing, FilledTextHasNoWeight) {
  ENTHDR.weight = 5;
  draw("!", 0.0f, 0, 8);
  EXPECT_EQ(ENTHDR.weight, 0);
}

TEST_F(StrokeDrawing, HelveticaGlyphsStayInsideTheirArrays) {
  // Every printable character of both fonts: contours start each glyph and
  // every point lies in the grid of the packed form.
  for (const bool bold : {true, false}) {
    const StrokeFontView font = helvetica_font(bold);
    EXPECT_FLOAT_EQ(font.height, 50.0f);
    EXPECT_FLOAT_EQ(font.descent, 20.0f);
    for (std::int32_t c = 33; c <= 126; ++c) {
      const std::int32_t n = font.index[2 * (c - 32)], first = font.index[2 * (c - 32) + 1];
      ASSERT_GT(n, 0) << c;
      ASSERT_GE(first, 1);
      ASSERT_LE(static_cast<std::size_t>(first - 1 + n), font.x.size()) << c;
      EXPECT_EQ(font.pen[static_cast<std::size_t>(first - 1)], 1) << c;
    }
    EXPECT_EQ(font.widths[0], 40);
  }
  // The exclamation mark of Helvetica Bold: a stem and a dot.
  const StrokeFontView bold = helvetica_font(true);
  std::int32_t contours = 0;
  for (std::int32_t k = 0; k < bold.index[2]; ++k)
    contours += bold.pen[static_cast<std::size_t>(bold.index[3] - 1 + k)];
  EXPECT_EQ(contours, 2);
}

// A Korean font whose only glyphs are the final consonant r of rows 7 and 8
// (codes 'r' + 600 and 'r' + 700), one point each.
TEST_F(StrokeDrawing, KoreanFinalsComeFromTheRowOfTheVowelClass) {
  auto font = std::make_unique<StrokeArrays>();
  font->point_count = 2;
  font->stroke_x[0] = 1;
  font->stroke_x[1] = 2;
  font->pen_flag[0] = font->pen_flag[1] = 1;
  const std::int32_t row7 = 'r' + 600, row8 = 'r' + 700;
  font->char_index[2 * (row7 - 32)] = 1;
  font->char_index[2 * (row7 - 32) + 1] = 1;
  font->char_index[2 * (row8 - 32)] = 1;
  font->char_index[2 * (row8 - 32) + 1] = 2;
  font->metrics[1] = 100.0f;
  StrokeFontView view = view_of(*font);
  view.korean = true;
  struct Case {
    const char* text;
    float x;  // the one point drawn
  };
  // h has vowel class 2 (row 8); k class 1 (row 7).
  for (const Case c : {Case{"rhr", 0.02f}, Case{"rkr", 0.01f}}) {
    rec.points.clear();
    const float origin[3] = {0, 0, 0};
    draw_stroke_font_text(origin, 1.0f, 3, c.text, 1, 0.0f, 7, 0, view);
    ASSERT_EQ(rec.points.size(), 1u) << c.text;
    EXPECT_NEAR(rec.points[0].x, c.x, 1e-6) << c.text;
  }
  // A syllable is one cell wide: the second syllable's final starts one
  // character height (delta 1, aspect 1) further on.
  rec.points.clear();
  const float origin[3] = {0, 0, 0};
  draw_stroke_font_text(origin, 1.0f, 6, "rkrrhr", 1, 0.0f, 7, 0, view);
  ASSERT_EQ(rec.points.size(), 2u);
  EXPECT_NEAR(rec.points[0].x, 0.01f, 1e-6);
  EXPECT_NEAR(rec.points[1].x, 1.02f, 1e-6);
}

}  // namespace
