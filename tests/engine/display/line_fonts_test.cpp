// Line fonts fitted to lines and arcs: dash counts, stretched first
// elements, the short-line rules and the stroke-position codes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/display/line_fonts.h"

namespace {

// The modal defaults at scale 1: short dash 0.125, medium dash 0.375, long
// dash 0.75, short space 0.0625, medium space 0.125, dot 0.01.
const FontLengths kLengths{0.125f, 0.375f, 0.75f, 0.0625f, 0.125f, 0.01f};

FontPattern pattern(std::int32_t font) { return *font_pattern(font, kLengths); }

struct ShortDashCase {
  float length;
  int dashes;
  float dash;  // every dash's length
};

TEST(LineFonts, AShortDashLineStartsAndEndsWithAStretchedDash) {
  // n = trunc((len - 0.125) / 0.1875), at least 1; L = 0.125 + R / (n + 1).
  const ShortDashCase cases[] = {
      {1.0f, 5, 0.15f},  // n 4, R 0.125
      {0.5f, 3, 0.125f},  // n 2, R 0
      {2.0f, 11, 0.125f},  // n 10, R 0
      {0.3f, 2, 0.11875f},  // n forced to 1, R -0.0125
      {0.7f, 4, 0.128125f},  // n 3, R 0.0125
  };
  for (const ShortDashCase& c : cases) {
    SCOPED_TRACE(c.length);
    const auto dashes = fit_line_dashes(pattern(FONT_SHORT_DASH), c.length, {});
    ASSERT_EQ(static_cast<int>(dashes.size()), c.dashes);
    EXPECT_FLOAT_EQ(dashes.front().from, 0.0f);
    EXPECT_NEAR(dashes.back().to, c.length, 1e-5f);
    for (std::size_t i = 0; i < dashes.size(); ++i) {
      EXPECT_NEAR(dashes[i].to - dashes[i].from, c.dash, 1e-5f);
      if (i > 0) {
        EXPECT_NEAR(dashes[i].from - dashes[i - 1].to, 0.0625f, 1e-5f);
      }
    }
  }
}

TEST(LineFonts, AShortDashLineShorterThanADashAndAGapIsDrawnInThirds) {
  const auto dashes = fit_line_dashes(pattern(FONT_SHORT_DASH), 0.15f, {});
  ASSERT_EQ(dashes.size(), 2u);
  EXPECT_NEAR(dashes[0].from, 0.0f, 1e-6f);
  EXPECT_NEAR(dashes[0].to, 0.05f, 1e-6f);
  EXPECT_NEAR(dashes[1].from, 0.1f, 1e-6f);
  EXPECT_NEAR(dashes[1].to, 0.15f, 1e-6f);
}

TEST(LineFonts, LinesThatCannotHoldTheirPatternAreSolid) {
  struct Case {
    std::int32_t font;
    float length;
  } cases[] = {
      {FONT_PHANTOM, 0.5f},  // L = 0.03125, not above 1.5 short dashes
      {FONT_PHANTOM, 0.8f},  // L = 0.18125 <= 0.1875
      {FONT_DASH_DASH_DOT, 0.3f},  // L not above three gaps
      {FONT_SHORT_DASH, 0.0f},  // zero length
      {FONT_DOTTED, 0.05f},  // the first element would be negative
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    EXPECT_TRUE(fit_line_dashes(pattern(c.font), c.length, {}).empty());
  }
}

TEST(LineFonts, APhantomLineHasTwoShortDashesBetweenItsLongDashes) {
  // U = 0.75 + 2 (0.0625 + 0.125) + 0.0625 = 1.1875; len 1: n 1, R -0.9375,
  // L = 0.75 - 0.46875 = 0.28125.
  const auto dashes = fit_line_dashes(pattern(FONT_PHANTOM), 1.0f, {});
  const float expected[4][2] = {{0.0f, 0.28125f}, {0.34375f, 0.46875f}, {0.53125f, 0.65625f}, {0.71875f, 1.0f}};
  ASSERT_EQ(dashes.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(dashes[i].from, expected[i][0], 1e-5f);
    EXPECT_NEAR(dashes[i].to, expected[i][1], 1e-5f);
  }
}

TEST(LineFonts, DashDashDotSplitsEachLongElementIntoTwoDashes) {
  // P = 2 x 0.375 + 0.125 = 0.875, U = 0.875 + 0.125 + 0.01 + 0.125 = 1.135;
  // len 3: n 1... trunc(2.125 / 1.135) = 1, R = 3 - 2.01 = 0.99, L = 1.37,
  // H = (1.37 - 0.125) / 2 = 0.6225.
  const auto dashes = fit_line_dashes(pattern(FONT_DASH_DASH_DOT), 3.0f, {});
  ASSERT_EQ(dashes.size(), 5u);
  EXPECT_NEAR(dashes[0].to - dashes[0].from, 0.6225f, 1e-5f);
  EXPECT_NEAR(dashes[1].from - dashes[0].to, 0.125f, 1e-5f);
  EXPECT_NEAR(dashes[2].to - dashes[2].from, 0.01f, 1e-5f);  // the dot
  EXPECT_NEAR(dashes[4].to, 3.0f, 1e-5f);
}

TEST(LineFonts, StrokePositionsMarkTheRealEndsOfTheLine) {
  struct Case {
    ChainPlace place;
    std::int32_t first, middle, last;
  } cases[] = {
      {{0, false}, 1, 3, 2},  // a lone line: its start, then its finish
      {{1, false}, 1, 3, 2},  // first piece of a chain
      {{2, false}, 3, 3, 2},  // last piece
      {{3, false}, 3, 3, 3},  // middle piece: no real ends
      {{1, true}, 1, 3, 3},  // first piece of a long 2-D string
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place.dash_position);
    for (std::int32_t font : {FONT_SHORT_DASH, FONT_CENTERLINE}) {
      const auto dashes = fit_line_dashes(pattern(font), 2.0f, c.place);
      ASSERT_GE(dashes.size(), 3u);
      EXPECT_EQ(dashes.front().stroke_position, c.first);
      EXPECT_EQ(dashes[1].stroke_position, c.middle);
      EXPECT_EQ(dashes.back().stroke_position, c.last);
    }
  }
}

TEST(LineFonts, AFullCircleBeginsAndEndsInTheSameLongDash) {
  // Centerline on r = 1: P 0.75, A 0.125, G 0.0625, W = A + 2G = 0.25,
  // U = P + W = 1; n = trunc((2 pi - 0.75) / 1) = 5, R = 2 pi - 5.75 =
  // 0.53319, L = 0.75 + (R - W) / 6 = 0.79720.
  const float two_pi = 6.2831853f;
  const auto dashes = fit_arc_dashes(pattern(FONT_CENTERLINE), two_pi, true);
  const float first = 0.75f + (two_pi - 5.75f - 0.25f) / 6.0f;
  ASSERT_EQ(dashes.size(), 13u);  // two halves, 5 long dashes, 6 short ones
  EXPECT_FLOAT_EQ(dashes.front().from, 0.0f);
  EXPECT_NEAR(dashes.front().to, first / 2, 1e-5f);
  EXPECT_NEAR(dashes.back().to, two_pi, 1e-4f);
  EXPECT_NEAR(dashes.back().to - dashes.back().from, first / 2, 1e-5f);
  EXPECT_EQ(dashes.front().element, 1);
  EXPECT_EQ(dashes.back().element, 3);
}

TEST(LineFonts, AShortArcKeepsTwoLongDashesOrIsSolid) {
  // Centerline: span up to P + U = 1.8125 gets two long elements of
  // (span - A - 2G) / 2; a simple font is solid there.
  const auto two = fit_arc_dashes(pattern(FONT_CENTERLINE), 1.0f, false);
  ASSERT_EQ(two.size(), 3u);
  EXPECT_NEAR(two[0].to, (1.0f - 0.25f) / 2, 1e-6f);
  EXPECT_NEAR(two[2].to, 1.0f, 1e-6f);
  EXPECT_TRUE(fit_arc_dashes(pattern(FONT_SHORT_DASH), 0.3f, false).empty());
  EXPECT_TRUE(fit_arc_dashes(pattern(FONT_CENTERLINE), 0.2f, false).empty());
}

TEST(LineFonts, FontZeroAndUnknownFontsHaveNoPattern) {
  for (std::int32_t font : {0, 10, 63, -1}) EXPECT_FALSE(font_pattern(font, kLengths).has_value()) << font;
}

}  // namespace
