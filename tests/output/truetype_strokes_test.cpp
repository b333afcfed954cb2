// Glyph outlines as device strokes: polygon codes around the contours, the
// three lines of a quadratic piece, blanks, missing outlines and double-byte
// codes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/display/output_devices.h"
#include "output/truetype_strokes.h"

namespace {

constexpr float F = 65536.0f;

std::vector<std::int32_t> codes_of(const std::vector<GlyphStroke>& s) {
  std::vector<std::int32_t> c;
  for (const GlyphStroke& p : s) c.push_back(p.code);
  return c;
}

TEST(GlyphStrokes, AQuadraticPieceIsThreeLinesAtTheThirds) {
  // From A (0, 0) with control B (3, 6) to C (9, 0), in whole pixels.
  GlyphContour c{{0, 0}, {GlyphRecord{2, {{3 * 65536, 6 * 65536}, {9 * 65536, 0}}}}};
  const GlyphTransform t{1.0f / F, 10.0f, 1.0f / F, 20.0f};
  const std::vector<GlyphStroke> s = glyph_outline_strokes(std::vector<GlyphContour>{c}, t, false);
  ASSERT_EQ(codes_of(s), (std::vector<std::int32_t>{1000, 3, 2, 2, 2, 2, 1002}));
  // 4/9 (A + B) + 1/9 C and 4/9 (C + B) + 1/9 A, with the weights 0.4444
  // and 0.1111.
  EXPECT_NEAR(s[2].x, 10.0f + 0.4444f * 3 + 0.1111f * 9, 1e-4);
  EXPECT_NEAR(s[2].y, 20.0f + 0.4444f * 6, 1e-4);
  EXPECT_NEAR(s[3].x, 10.0f + 0.4444f * 12, 1e-4);
  EXPECT_NEAR(s[3].y, 20.0f + 0.4444f * 6, 1e-4);
  EXPECT_EQ(s[4], (GlyphStroke{19.0f, 20.0f, 2}));
  EXPECT_EQ(s[5], (GlyphStroke{10.0f, 20.0f, 2})) << "closed back to the start";
}

TEST(GlyphStrokes, InnerPointsOfASplineRecordMeetAtMidpoints) {
  // q1 (2, 4), q2 (6, 4), q3 (8, 0): two pieces meeting at (4, 4).
  GlyphContour c{{0, 0}, {GlyphRecord{2, {{2 * 65536, 4 * 65536}, {6 * 65536, 4 * 65536}, {8 * 65536, 0}}}}};
  const std::vector<GlyphStroke> s = glyph_outline_strokes(std::vector<GlyphContour>{c}, {1 / F, 0, 1 / F, 0}, false);
  ASSERT_EQ(s.size(), 1u + 1 + 6 + 1 + 1);
  EXPECT_EQ(s[4], (GlyphStroke{4.0f, 4.0f, 2}));
  EXPECT_EQ(s[7], (GlyphStroke{8.0f, 0.0f, 2}));
}

TEST(GlyphStrokes, ContoursJoinOnePolygonOrEachStandAlone) {
  const GlyphContour outer{{0, 0}, {GlyphRecord{1, {{65536, 0}, {65536, 65536}}}}};
  const GlyphContour inner{{16384, 16384}, {GlyphRecord{1, {{32768, 16384}}}}};
  const std::vector<GlyphContour> o = {outer, inner};
  EXPECT_EQ(codes_of(glyph_outline_strokes(o, {}, false)),
            (std::vector<std::int32_t>{1000, 3, 2, 2, 2, 1001, 3, 2, 2, 1002}));
  EXPECT_EQ(codes_of(glyph_outline_strokes(o, {}, true)),
            (std::vector<std::int32_t>{1000, 3, 2, 2, 2, 1002, 3, 1000, 2, 2, 1002}));
}

TEST(GlyphStrokes, ABlankIsAnEmptyPolygonAndAMissingOutlineNothing) {
  const GlyphTransform t{1.0f, 5.0f, 1.0f, 7.0f};
  const std::vector<GlyphStroke> blank = glyph_outline_strokes(std::vector<GlyphContour>{}, t, false);
  ASSERT_EQ(codes_of(blank), (std::vector<std::int32_t>{1000, 3, 1002}));
  EXPECT_FLOAT_EQ(blank[1].x, 5.0f);
  EXPECT_FLOAT_EQ(blank[1].y, 7.0f);
  EXPECT_TRUE(glyph_outline_strokes(std::nullopt, t, false).empty());
}

std::int32_t lead_above_0x80(std::int32_t byte) { return byte >= 0x81 ? 1 : 0; }

TEST(GlyphCodes, ALeadByteAndTheNextMakeOneCode) {
  const char text[] =
      "A\xB0\xA1"
      "B\x90";
  const std::vector<GlyphCode> c = glyph_codes(text, 5, lead_above_0x80);
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0].code, 'A');
  EXPECT_EQ(c[1].code, 0xB0 * 256 + 0xA1);
  EXPECT_EQ(c[1].end, 3u);
  EXPECT_EQ(c[2].code, 'B');
  EXPECT_EQ(c[3].code, 0x90) << "a lead byte at the end stands alone";
  EXPECT_EQ(glyph_codes(text, 5, nullptr).size(), 5u) << "a single-byte set";
}

// A text of a single-byte glyph, a double-byte one and another single-byte
// one: every glyph a square of one pixel with a smaller square inside, every
// byte 10 pixels wide; the mapping one view unit a pixel, scale 2 and offset
// (1, 3), the text at pixel (100, 200).
struct TextCase {
  bool chinese;
  float direction[2];
};

std::vector<GlyphStroke> text_strokes(const TextCase& c) {
  TextGlyphSource source;
  source.is_lead = lead_above_0x80;
  source.outline = [](std::int32_t) {
    const GlyphContour outer{{0, 0}, {GlyphRecord{1, {{65536, 0}, {65536, 65536}, {0, 65536}}}}};
    const GlyphContour inner{{16384, 16384}, {GlyphRecord{1, {{32768, 16384}, {32768, 32768}}}}};
    return std::optional<std::vector<GlyphContour>>(std::vector<GlyphContour>{outer, inner});
  };
  source.width = [](const char*, std::int32_t n) { return 10 * n; };
  source.chinese = c.chinese;
  source.line_height = 20;
  const char text[] =
      "A\xB0\xA1"
      "B";
  const std::int32_t pixel[2] = {100, 200};
  const float pixel_to_view[4] = {1, 0, 1, 0}, offset[2] = {1, 3};
  return truetype_text_strokes(text, 4, pixel, pixel_to_view, c.direction, 2.0f, offset, source);
}

// The moves that start each glyph: after each 1000 that follows a 1002 or
// opens the text.
std::vector<GlyphStroke> glyph_starts(const std::vector<GlyphStroke>& s) {
  std::vector<GlyphStroke> starts;
  bool fresh = true;
  for (std::size_t k = 0; k + 1 < s.size(); ++k) {
    if (s[k].code == 1000 && fresh) starts.push_back(s[k + 1]);
    if (s[k].code == 1000) fresh = false;
    if (s[k].code == 1002) fresh = s[k + 1].code != 3;  // a lone contour's polygon goes on
  }
  return starts;
}

TEST(TextStrokes, ChineseDoubleByteGlyphsAreRaisedAndFilledContourByContour) {
  const std::vector<std::int32_t> joined = {1000, 3, 2, 2, 2, 2, 1001, 3, 2, 2, 2, 1002};
  const std::vector<std::int32_t> apart = {1000, 3, 2, 2, 2, 2, 1002, 3, 1000, 2, 2, 2, 1002};
  for (const bool chinese : {false, true}) {
    SCOPED_TRACE(chinese);
    const std::vector<GlyphStroke> s = text_strokes({chinese, {1, 0}});
    std::vector<std::int32_t> want = joined;
    const std::vector<std::int32_t>& middle = chinese ? apart : joined;
    want.insert(want.end(), middle.begin(), middle.end());
    want.insert(want.end(), joined.begin(), joined.end());
    EXPECT_EQ(codes_of(s), want);
    // Base (100 x 2 + 1, 200 x 2 + 3); each glyph 10 pixels a byte further
    // at scale 2; the double-byte glyph raised by 20 x 0.09 x 2 = 3.6.
    const std::vector<GlyphStroke> starts = glyph_starts(s);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_FLOAT_EQ(starts[0].x, 201.0f);
    EXPECT_FLOAT_EQ(starts[0].y, 403.0f);
    EXPECT_FLOAT_EQ(starts[1].x, 221.0f);
    EXPECT_NEAR(starts[1].y, chinese ? 406.6f : 403.0f, 1e-4);
    EXPECT_FLOAT_EQ(starts[2].x, 261.0f);
    EXPECT_FLOAT_EQ(starts[2].y, 403.0f) << "the raise is the double-byte glyph's alone";
  }
}

TEST(TextStrokes, RotatedTextAdvancesAlongItsDirection) {
  const std::vector<GlyphStroke> starts = glyph_starts(text_strokes({false, {0, 1}}));
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_FLOAT_EQ(starts[1].x, 201.0f);
  EXPECT_FLOAT_EQ(starts[1].y, 423.0f);
  EXPECT_FLOAT_EQ(starts[2].y, 463.0f);
}

}  // namespace
