// The built-in fixed-pitch fonts: their glyph tables (counts, index rows,
// packed fields, drafting symbols) and their drawing (grid to drawing units,
// slant, rotation, justification, line breaks, greeking, weighted text).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/display/block_dspscr.h"
#include "engine/display/block_dspsta.h"
#include "engine/display/stroke_output.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"
#include "engine/text/builtin_font_data.h"
#include "engine/text/builtin_fonts.h"

namespace {

// ---- The glyph tables ----

struct FontCase {
  const char* name;
  std::function<UnpackedGlyphs()> glyphs;
  std::function<BuiltinFontData()> data;
  std::size_t codes;  // N
  std::int32_t x_shift, y_bits, pen_up_limit;
  std::int32_t max_x, max_y;  // the largest grid values the fields hold
  bool plus_minus_at_128;
};

const FontCase FONTS[] = {
    {"Standard", standard_glyphs, standard_font_data, 700, 4, 4, 255, 15, 15, true},
    {"Lefont", lefont_glyphs, lefont_font_data, 813, 5, 5, 511, 15, 31, false},
    {"Tefont", tefont_glyphs, tefont_font_data, 666, 4, 4, 127, 7, 15, false},
    {"Triplex", triplex_glyphs, triplex_font_data, 3243, 6, 6, 4095, 63, 63, false},
};

std::pair<std::int32_t, std::int32_t> row(const UnpackedGlyphs& g, std::int32_t c) {
  return {g.index[static_cast<std::size_t>(2 * (c - 32))], g.index[static_cast<std::size_t>(2 * (c - 32) + 1)]};
}

TEST(BuiltinFontTables, EveryFontHoldsItsCodesInOneRunOfCharacters) {
  for (const FontCase& f : FONTS) {
    SCOPED_TRACE(f.name);
    const UnpackedGlyphs g = f.glyphs();
    const BuiltinFontData d = f.data();
    ASSERT_EQ(g.x.size(), f.codes);
    ASSERT_EQ(g.y.size(), f.codes);
    ASSERT_EQ(g.raw.size(), f.codes);
    ASSERT_EQ(g.index.size(), 2u * 99u);  // codes 32 to 130
    // Characters follow each other without gaps or overlaps, each one
    // starting with a pen-up code and never longer than a pixel polyline.
    std::int32_t next = 1;
    for (std::int32_t c = 32; c <= 130; ++c) {
      const auto [n, first] = row(g, c);
      if (n == 0) {
        EXPECT_EQ(first, 0) << c;
        continue;
      }
      EXPECT_EQ(first, next) << c;
      EXPECT_LE(n, 100) << c;
      EXPECT_GT(g.raw[static_cast<std::size_t>(first - 1)], f.pen_up_limit) << c;
      next = first + n;
    }
    EXPECT_EQ(static_cast<std::size_t>(next - 1), f.codes);
    // The fields of every raw code are the unpacked grid point.
    for (std::size_t k = 0; k < f.codes; ++k) {
      const std::int32_t raw = d.codes[k];
      EXPECT_EQ(g.raw[k], raw);
      EXPECT_EQ(g.y[k], raw & ((1 << f.y_bits) - 1)) << k;
      EXPECT_EQ(g.x[k], (raw >> f.x_shift) & f.max_x) << k;
      EXPECT_LE(g.y[k], f.max_y);
      EXPECT_LE(raw, 2 * f.pen_up_limit + 1) << k;
    }
  }
}

TEST(BuiltinFontTables, DraftingSymbolsAreInEveryFontAndLineBreaksInNone) {
  for (const FontCase& f : FONTS) {
    SCOPED_TRACE(f.name);
    const UnpackedGlyphs g = f.glyphs();
    EXPECT_EQ(row(g, 32).first, 0);  // the space
    EXPECT_EQ(row(g, 127).first, 0);  // the line break
    for (const std::int32_t c : {std::int32_t{'^'}, std::int32_t{'~'}, 129, 130}) EXPECT_GT(row(g, c).first, 0) << c;
    EXPECT_EQ(row(g, 128).first > 0, f.plus_minus_at_128);
    // Every printable character but the space has strokes.
    for (std::int32_t c = 33; c <= 126; ++c) EXPECT_GT(row(g, c).first, 0) << c;
  }
}

// A glyph's index pair is taken only when it lies inside the arrays: the
// drawers of both the built-in and the loaded fonts read their strokes by it.
TEST(BuiltinFontTables, AGlyphRunIsTakenOnlyWhenItsPairLiesInsideTheArrays) {
  const struct {
    std::vector<std::int32_t> index;
    std::int32_t code;
    std::size_t points;
    std::size_t first;
    std::int32_t count;  // 0: nothing drawn
  } cases[] = {
      {{3, 1, 2, 5}, 32, 6, 0, 3},  // the first three points
      {{3, 1, 2, 5}, 33, 6, 4, 2},  // ends on the last point
      {{3, 1, 2, 5}, 34, 6, 0, 0},  // no pair for the code
      {{3, 1, 2, 5}, 31, 6, 0, 0},  // below the first code
      {{3, 5}, 32, 6, 0, 0},  // one point past the arrays
      {{1, 7}, 32, 6, 0, 0},  // starts past the arrays
      {{2, 0}, 32, 6, 0, 0},  // no 1-based first point
      {{0, 1}, 32, 6, 0, 0},  // an empty glyph
      {{-2, 1}, 32, 6, 0, 0},  // a negative count
      {{3, 1, 2}, 33, 6, 0, 0},  // the pair is cut short
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const GlyphRun run = glyph_run(c.index, c.code, c.points);
    EXPECT_EQ(run.count, c.count);
    if (c.count > 0) {
      EXPECT_EQ(run.first, c.first);
    }
  }
}

TEST(BuiltinFontTables, StandardIndexRowsAndItsLetterA) {
  const UnpackedGlyphs g = standard_glyphs();
  const struct {
    std::int32_t code, count, first;
  } rows[] = {{32, 0, 0},  {'!', 10, 1},  {'A', 5, 258},  {'~', 6, 668},
              {127, 0, 0}, {128, 6, 674}, {129, 11, 680}, {130, 10, 691}};
  for (const auto& r : rows) {
    EXPECT_EQ(row(g, r.code), std::make_pair(r.count, r.first)) << r.code;
  }
  const std::int16_t a[] = {0x103, 0x4D, 0x83, 0x128, 0x68};
  for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(g.raw[257 + k], a[k]) << k;
}

// ---- Drawing ----

struct Drawn {
  float x, y, z;
  std::int32_t pen_down;
};

class Recorder : public StrokeObserver {
 public:
  std::vector<Drawn> points;
  void on_point(const float (&p)[3], bool, std::int32_t pen_down) override {
    points.push_back({p[0], p[1], p[2], pen_down});
    DSPSTA.pen_down = 1;  // as the pipeline leaves it after a point
  }
};

using Drawer = void (*)(const float*, float, std::int32_t, const char*, std::int32_t, float, std::int32_t,
                        std::int32_t);

class BuiltinFontDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    CMDSTA = CmdstaBlock{};
    SYSMOD = SysmodBlock{};
    ICNTL = IcntlBlock{};
    ENTHDR = EnthdrBlock{};
    DSPSCR = DspscrBlock{};
    CMDSTA.zclip_on = 1;  // the pipeline only reports the points
    CMDSTA.output_target = 2;
    CMDSTA.char_ratios[0] = 1.1f;
    CMDSTA.char_ratios[1] = 1.0f;
    CMDSTA.char_ratios[2] = 1.5f;
    CMDSTA.work_depth = 0.25f;
    previous_ = set_stroke_observer(&rec);
  }
  void TearDown() override { set_stroke_observer(previous_); }

  void draw(Drawer drawer, const std::string& text, std::int32_t font = 0, float angle = 0.0f,
            std::int32_t justification = 0, float height = 1.0f) {
    const float origin[3] = {0.0f, 0.0f, 0.0f};
    drawer(origin, height, static_cast<std::int32_t>(text.size()), text.data(), 1, angle, font, justification);
  }

  void expect_points(const std::vector<Drawn>& expected) {
    ASSERT_EQ(rec.points.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(rec.points[i].x, expected[i].x, 1e-5);
      EXPECT_NEAR(rec.points[i].y, expected[i].y, 1e-5);
      EXPECT_FLOAT_EQ(rec.points[i].z, 0.25f);
      EXPECT_EQ(rec.points[i].pen_down, expected[i].pen_down);
    }
  }

  Recorder rec;

 private:
  StrokeObserver* previous_ = nullptr;
};

TEST_F(BuiltinFontDrawing, StandardAIsTwoStrokesOnTheGrid) {
  draw(text_standard_font, "A");
  expect_points({{0, 0, 0, 0}, {0.4f, 1, 0, 1}, {0.8f, 0, 0, 1}, {0.2f, 0.5f, 0, 0}, {0.6f, 0.5f, 0, 1}});
}

TEST_F(BuiltinFontDrawing, SlantedVariantsLeanFifteenDegrees) {
  // The apex (4, 13) of font 1: x = 0.4 + 1.0 sin 15, y = cos 15.
  draw(text_standard_font, "A", 1);
  ASSERT_EQ(rec.points.size(), 5u);
  EXPECT_NEAR(rec.points[1].x, 0.6588191f, 1e-5);
  EXPECT_NEAR(rec.points[1].y, 0.9659258f, 1e-5);
  // On the baseline nothing moves.
  EXPECT_NEAR(rec.points[2].x, 0.8f, 1e-6);
  EXPECT_NEAR(rec.points[2].y, 0.0f, 1e-6);

  // Fonts 3 and 5 lean, Triplex never does, the even numbers stand upright.
  struct Case {
    Drawer drawer;
    std::int32_t font;
    bool leans;
  };
  const Case cases[] = {{text_lefont, 2, false}, {text_lefont, 3, true},        {text_tefont, 4, false},
                        {text_tefont, 5, true},  {text_triplex_font, 6, false}, {text_standard_font, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    rec.points.clear();
    draw(c.drawer, "I", c.font);
    draw(c.drawer, "I", c.font == 6 ? 6 : c.font & ~1);
    // "I" drawn twice at the same place: upright second, compared with the first.
    const std::size_t half = rec.points.size() / 2;
    ASSERT_GT(half, 0u);
    bool any_shift = false;
    for (std::size_t k = 0; k < half; ++k) {
      const float dy = rec.points[k].y;
      const float expected_dx = c.leans ? dy / 0.9659258f * 0.25881907f : 0.0f;
      EXPECT_NEAR(rec.points[k].x - rec.points[half + k].x, expected_dx, 1e-5) << k;
      any_shift = any_shift || std::abs(expected_dx) > 0.1f;
    }
    EXPECT_EQ(any_shift, c.leans);
  }
}

TEST_F(BuiltinFontDrawing, ATurnedTextTurnsItsGlyphs) {
  // At 90 degrees grid x runs up and grid y to the left.
  draw(text_standard_font, "A", 0, std::numbers::pi_v<float> / 2);
  expect_points({{0, 0, 0, 0}, {-1, 0.4f, 0, 1}, {0, 0.8f, 0, 1}, {-0.5f, 0.2f, 0, 0}, {-0.5f, 0.6f, 0, 1}});
}

TEST_F(BuiltinFontDrawing, HeightAndAspectScaleTheGrid) {
  CMDSTA.char_ratios[1] = 2.0f;
  draw(text_standard_font, "A", 0, 0.0f, 0, 0.5f);
  // ux = a h / 10 = 0.1, uy = h / 10 = 0.05.
  expect_points({{0, 0, 0, 0}, {0.4f, 0.5f, 0, 1}, {0.8f, 0, 0, 1}, {0.2f, 0.25f, 0, 0}, {0.6f, 0.25f, 0, 1}});
}

TEST_F(BuiltinFontDrawing, JustificationMovesTheStartBackByTheFontsWidth) {
  // "AB" with h = 1 and delta = 1.1: where the "A" starts (its first grid
  // point lies on the baseline at x = 0 in every font).
  struct Case {
    const char* what;
    Drawer drawer;
    float aspect;
    std::int32_t justification;
    float start_x;
  };
  const Case cases[] = {
      {"Standard right", text_standard_font, 1.0f, 2, -1.9f},
      {"Standard right, any value but 0 and 1", text_standard_font, 1.0f, 7, -1.9f},
      {"Standard centre", text_standard_font, 1.0f, 1, -0.95f},
      {"Standard left", text_standard_font, 1.0f, 0, 0.0f},
      {"Lefont right", text_lefont, 1.0f, 2, -2.1f},
      {"Tefont right", text_tefont, 1.0f, 2, -2.1f},
      {"Triplex right", text_triplex_font, 1.0f, 2, -2.1f},
      // A negative aspect mirrors all of Standard's shift ...
      {"Standard mirrored", text_standard_font, -1.0f, 2, 1.9f},
      // ... but only the spacing of the others: 1 - 1.1 = -0.1.
      {"Lefont mirrored", text_lefont, -1.0f, 2, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rec.points.clear();
    CMDSTA.char_ratios[1] = c.aspect;
    draw(c.drawer, "AB", 0, 0.0f, c.justification);
    ASSERT_FALSE(rec.points.empty());
    EXPECT_NEAR(rec.points[0].x, c.start_x, 1e-5);
    EXPECT_NEAR(rec.points[0].y, 0.0f, 1e-5);
    EXPECT_EQ(rec.points[0].pen_down, 0);
  }
}

TEST_F(BuiltinFontDrawing, CharactersAdvanceByTheSpacingRatio) {
  // The second "A" starts delta a h = 1.1 further on; an unprintable code
  // draws nothing but still takes its place; the space likewise.
  const struct {
    std::string text;
    float second_a_x;
  } cases[] = {{"AA", 1.1f},
               {std::string("\x01") + "A", 1.1f},
               {" A", 1.1f},
               {"A\x83"
                "A",
                2.2f}};
  for (const auto& c : cases) {
    rec.points.clear();
    draw(text_standard_font, c.text);
    ASSERT_FALSE(rec.points.empty());
    EXPECT_NEAR(rec.points[rec.points.size() - 5].x, c.second_a_x, 1e-5) << c.text.size();
  }
}

TEST_F(BuiltinFontDrawing, ALineBreakStartsTheNextLineOneDownspaceLower) {
  // "AB", 127, "C" left-justified: the C's pen-up point (8, 11) lies at the
  // origin plus ds h along (sin, -cos) plus (0.8, 0.8).
  draw(text_standard_font, std::string("AB\x7F") + "C");
  const std::int32_t c_points = standard_glyphs().index[2 * ('C' - 32)];
  ASSERT_GE(rec.points.size(), static_cast<std::size_t>(c_points));
  const Drawn first_of_c = rec.points[rec.points.size() - static_cast<std::size_t>(c_points)];
  EXPECT_NEAR(first_of_c.x, 0.8f, 1e-5);
  EXPECT_NEAR(first_of_c.y, 0.8f - 1.5f, 1e-5);
  EXPECT_EQ(first_of_c.pen_down, 0);

  // Right-justified, each line is justified on its own: "C" ends at the origin's
  // x, one downspace lower.
  rec.points.clear();
  draw(text_standard_font, std::string("AB\x7F") + "C", 0, 0.0f, 2);
  EXPECT_NEAR(rec.points[0].x, -1.9f, 1e-5);
  EXPECT_NEAR(rec.points[rec.points.size() - static_cast<std::size_t>(c_points)].x, -0.8f + 0.8f, 1e-5);
}

TEST_F(BuiltinFontDrawing, GreekedTextIsOneDashedLinePerTextLine) {
  SYSMOD.greek_text = 1;
  // "ABC": one segment of 3 delta a h + h from the origin.
  draw(text_standard_font, "ABC", 0, 0.0f, 0, 2.0f);
  expect_points({{0, 0, 0, 0}, {3 * 1.1f * 2.0f + 2.0f, 0, 0, 1}});
  EXPECT_EQ(DSPSCR.line_style_set, 0);  // solid again afterwards

  // Two lines: "AB" runs 2 advances and h, then "C" one downspace lower.
  rec.points.clear();
  draw(text_standard_font, std::string("AB\x7F") + "C");
  expect_points({{0, 0, 0, 0}, {2.2f + 1.0f, 0, 0, 1}, {0, -1.5f, 0, 0}, {1.1f + 1.0f, -1.5f, 0, 1}});
}

TEST_F(BuiltinFontDrawing, PlusMinusAt128IsStandardsAlone) {
  const std::string text(1, static_cast<char>(128));
  draw(text_standard_font, text);
  EXPECT_EQ(rec.points.size(), 6u);
  rec.points.clear();
  draw(text_lefont, text);
  EXPECT_TRUE(rec.points.empty());
}

TEST_F(BuiltinFontDrawing, NothingIsDrawnForAnEmptyCountOrABadStart) {
  const float origin[3] = {0, 0, 0};
  text_standard_font(origin, 1.0f, 0, "A", 1, 0.0f, 0, 0);
  text_standard_font(origin, 1.0f, -3, "A", 1, 0.0f, 0, 0);
  text_standard_font(origin, 1.0f, 1, "A", 0, 0.0f, 0, 0);
  EXPECT_TRUE(rec.points.empty());
  // The start position picks the first character drawn.
  text_standard_font(origin, 1.0f, 1, "xA", 2, 0.0f, 0, 0);
  EXPECT_EQ(rec.points.size(), 5u);
}

TEST_F(BuiltinFontDrawing, WeightedTextNeverTakesThePixelPath) {
  ENTHDR.weight = 3;
  ICNTL.text_inside_window = 1;
  draw(text_standard_font, "A");
  EXPECT_EQ(ICNTL.text_inside_window, -1);
  EXPECT_EQ(DSPSCR.screen_width, 3);
  EXPECT_EQ(rec.points.size(), 5u);  // through the pipeline
}

TEST_F(BuiltinFontDrawing, EveryFontDrawsEveryPrintableCharacterWithinItsCell) {
  // Each character stays in its fixed-pitch cell: as wide as the
  // justification width of one character (0.8 heights in Standard, a whole
  // height in the others), from the descenders to a little above the capitals.
  struct Case {
    Drawer drawer;
    float width, below, above;  // in character heights
  };
  const Case cases[] = {{text_standard_font, 0.8f, 0.3f, 1.2f},
                        {text_lefont, 1.0f, 0.34f, 1.24f},
                        {text_tefont, 1.0f, 0.34f, 1.24f},
                        {text_triplex_font, 1.0f, 0.34f, 1.24f}};
  for (const Case& c : cases) {
    for (std::int32_t code = 33; code <= 130; ++code) {
      if (code == 127) continue;
      rec.points.clear();
      draw(c.drawer, std::string(1, static_cast<char>(code)));
      for (const Drawn& p : rec.points) {
        EXPECT_GE(p.x, 0.0f) << code;
        EXPECT_LE(p.x, c.width) << code;
        EXPECT_GE(p.y, -c.below) << code;
        EXPECT_LE(p.y, c.above) << code;
      }
    }
  }
}

// A one-character font for code "!" made by the test: the given raw codes at
// grid points (0, baseline) and (1, baseline), and the index as given.
struct TinyFont {
  std::vector<std::int16_t> x, y, raw;
  std::vector<std::int32_t> index = std::vector<std::int32_t>(2 * 99, 0);
  UnpackedGlyphs glyphs() const { return {x, y, raw, index}; }
};

using GlyphDrawer = void (*)(const float*, float, std::int32_t, const char*, std::int32_t, float, std::int32_t,
                             std::int32_t, const UnpackedGlyphs&);

TEST_F(BuiltinFontDrawing, ACodeAboveTheFontsPenUpLimitMovesAndAnyOtherDraws) {
  struct Case {
    const char* font;
    GlyphDrawer drawer;
    std::int16_t limit;
    std::int16_t baseline;
  };
  const Case cases[] = {{"Standard", draw_standard_glyphs, 255, 3},
                        {"Lefont", draw_lefont_glyphs, 511, 4},
                        {"Tefont", draw_tefont_glyphs, 127, 2},
                        {"Triplex", draw_triplex_glyphs, 4095, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    TinyFont f;
    // A move, then a code at the limit (draws), then one above it (moves).
    f.x = {0, 1, 0};
    f.y = {c.baseline, c.baseline, c.baseline};
    f.raw = {static_cast<std::int16_t>(c.limit + 1), c.limit, static_cast<std::int16_t>(c.limit + 1)};
    f.index[2] = 3;
    f.index[3] = 1;
    rec.points.clear();
    const float origin[3] = {0, 0, 0};
    c.drawer(origin, 1.0f, 1, "!", 1, 0.0f, 0, 0, f.glyphs());
    ASSERT_EQ(rec.points.size(), 3u);
    EXPECT_EQ(rec.points[0].pen_down, 0);
    EXPECT_EQ(rec.points[1].pen_down, 1);
    EXPECT_EQ(rec.points[2].pen_down, 0);
    EXPECT_NEAR(rec.points[0].y, 0.0f, 1e-6);  // on the baseline
  }
}

TEST_F(BuiltinFontDrawing, AnIndexPointingPastTheArraysDrawsNothing) {
  // Two codes; rows that reach past them, start before them or count backwards.
  const std::pair<std::int32_t, std::int32_t> rows[] = {{3, 1}, {1, 3}, {2, 0}, {-1, 1}, {1, -5}, {2147483647, 2}};
  for (const auto& [count, first] : rows) {
    TinyFont f;
    f.x = {0, 1};
    f.y = {3, 3};
    f.raw = {0x103, 0x13};
    f.index[2] = count;
    f.index[3] = first;
    rec.points.clear();
    const float origin[3] = {0, 0, 0};
    draw_standard_glyphs(origin, 1.0f, 1, "!", 1, 0.0f, 0, 0, f.glyphs());
    EXPECT_TRUE(rec.points.empty()) << count << " " << first;
  }
  // An index shorter than the codes it should cover: the codes beyond it draw nothing.
  TinyFont f;
  f.index.resize(4);
  rec.points.clear();
  const float origin[3] = {0, 0, 0};
  draw_standard_glyphs(origin, 1.0f, 1, "~", 1, 0.0f, 0, 0, f.glyphs());
  EXPECT_TRUE(rec.points.empty());
}

// A note (type 37 with 13 real words) whose real data starts at page word 1.
void make_note(float text_angle) {
  ENTHDR.entity_type = 37;
  ENTHDR.real_count = 13;
  ENTHDR.real_offset = 1;
  for (std::int32_t k = 0; k < 13; ++k) set_page_real(REAL_KIND, 1 + k, 0.0f);
  set_page_real(REAL_KIND, 1 + 4, text_angle);
}

TEST_F(BuiltinFontDrawing, ScreenTextOfAnUnrotatedNoteOffTheWindowIsSkipped) {
  // The screen, 320 x 240 pixels, 10 pixels a unit from pixel (20, 20); the
  // current view is the model view and the one projected.
  CMDSTA.output_target = 1;
  VIEWST.current_view = VIEWST.model_view = CMDSTA.projection_view = 1;
  VIEWST.window_width = 320;
  VIEWST.window_height = 240;
  VIEWST.screen_scale = 10.0f;
  const float mapping[8] = {10, 0, 0, 20, 0, 10, 0, 20};
  std::copy(mapping, mapping + 8, VIEWST.entity_to_pixel);
  struct Case {
    const char* what;
    bool note;
    float text_angle;
    float x, y;
    std::size_t points;
  };
  const Case cases[] = {
      {"inside", true, 0.0f, 10.0f, 2.0f, 5},
      {"right of the window", true, 0.0f, 40.0f, 2.0f, 0},
      {"below it", true, 0.0f, 10.0f, -5.0f, 0},
      {"one text height above it", true, 0.0f, 10.0f, 23.0f, 5},
      {"more than that above it", true, 0.0f, 10.0f, 23.5f, 0},
      {"a rotated note is not tested", true, 0.5f, 40.0f, 2.0f, 5},
      {"nor is other text", false, 0.0f, 40.0f, 2.0f, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rec.points.clear();
    ENTHDR = EnthdrBlock{};
    if (c.note) make_note(c.text_angle);
    const float origin[3] = {c.x, c.y, 0.0f};
    text_standard_font(origin, 1.0f, 1, "A", 1, 0.0f, 0, 0);
    EXPECT_EQ(rec.points.size(), c.points);
  }
}

TEST_F(BuiltinFontDrawing, ARotatedNoteKeepsTheBoxOfItsStrokes) {
  make_note(0.5f);
  draw(text_standard_font, "A");
  const float box[4] = {0.0f, 0.0f, 0.8f, 1.0f};
  for (std::int32_t k = 0; k < 4; ++k) EXPECT_NEAR(entity_real(8 + k), box[k], 1e-6) << k;
  // Unrotated, the box is left to the display pass's measurement.
  make_note(0.0f);
  set_page_real(REAL_KIND, 1 + 8, 7.0f);
  draw(text_standard_font, "A");
  EXPECT_FLOAT_EQ(entity_real(8), 7.0f);
}

}  // namespace
