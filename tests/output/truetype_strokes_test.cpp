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

}  // namespace
