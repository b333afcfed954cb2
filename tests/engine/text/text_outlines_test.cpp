// Text outlines for crosshatching: one point list per contour, the second
// line one line step down, right justification, and fonts without contour
// data writing nothing.
#include <gtest/gtest.h>

#include <vector>

#include "engine/exec/block_ibcom.h"
#include "engine/text/text_outlines.h"

namespace {

// A font of one character 'A' (code 65): eight points, contours starting at
// points 1, 4 and 6; width 50 on a height of 50, the baseline at y 0.
struct OneLetterFont {
  std::vector<std::int16_t> x{0, 10, 20, 0, 5, 30, 40, 30};
  std::vector<std::int16_t> y{0, 50, 0, 10, 10, 0, 0, 10};
  std::vector<std::int16_t> pen{1, 0, 0, 1, 0, 1, 0, 0};
  std::vector<std::int32_t> index = std::vector<std::int32_t>(2 * 100, 0);
  std::vector<std::int32_t> widths = std::vector<std::int32_t>(100, 0);
  StrokeFontView view() {
    index[2 * (65 - 32)] = 8;
    index[2 * (65 - 32) + 1] = 1;
    widths[65 - 32] = 50;
    StrokeFontView v;
    v.x = x, v.y = y, v.pen = pen, v.index = index, v.widths = widths;
    v.height = 50, v.descent = 0, v.last_code = 130;
    return v;
  }
};

TEST(TextOutlines, EachContourStartGivesAPointListOfItsOwn) {
  OneLetterFont f;
  const float origin[2] = {10, 20};
  const auto c = text_outline_contours(origin, 5, 1, "A", 1, 0, 0, f.view(), {});
  // Two contour starts after the first point: three lists of 3, 2 and 3 points.
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].size(), 6u);
  EXPECT_EQ(c[1].size(), 4u);
  EXPECT_EQ(c[2].size(), 6u);
  // Unit 5 / 50: the second point (10, 50) lies at (11, 25).
  EXPECT_FLOAT_EQ(c[0][2], 11);
  EXPECT_FLOAT_EQ(c[0][3], 25);
}

TEST(TextOutlines, LinesAndJustification) {
  OneLetterFont f;
  const float origin[2] = {0, 0};
  OutlineRatios r;
  r.line_spacing = 1.5f;
  const auto two = text_outline_contours(origin, 2, 3,
                                         "A\x7f"
                                         "A",
                                         1, 0, 0, f.view(), r);
  ASSERT_EQ(two.size(), 6u);
  // The second line starts one line step (1.5 x 2) below the first.
  EXPECT_FLOAT_EQ(two[3][0], two[0][0]);
  EXPECT_FLOAT_EQ(two[3][1], two[0][1] - 3);
  // Turned by 90 degrees the step runs along +x.
  const auto turned = text_outline_contours(origin, 2, 3,
                                            "A\x7f"
                                            "A",
                                            1, 1.5707964f, 0, f.view(), r);
  EXPECT_NEAR(turned[3][0], turned[0][0] + 3, 1e-5);
  // Right justification moves the line back by its width (one height here).
  const auto right = text_outline_contours(origin, 2, 1, "A", 1, 0, 2, f.view(), r);
  EXPECT_FLOAT_EQ(right[0][0], -2);
  const auto centre = text_outline_contours(origin, 2, 1, "A", 1, 0, 1, f.view(), r);
  EXPECT_FLOAT_EQ(centre[0][0], -1);
}

TEST(TextOutlines, AFontWithoutContoursWritesNothing) {
  const std::int32_t kept = IBCOM.words[0];
  IBCOM.words[0] = 77;
  const float origin[2] = {0, 0};
  hatch_text_outlines(origin, 1, 1, "A", 1, 0, 6, 0, nullptr);
  EXPECT_EQ(IBCOM.words[0], 77);
  IBCOM.words[0] = kept;
  OneLetterFont f;
  EXPECT_TRUE(text_outline_contours(origin, 1, 0, "A", 1, 0, 0, f.view(), {}).empty());
}

}  // namespace
