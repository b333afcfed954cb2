// Entity characteristics: cross-referencing of pens, colours and weights,
// weight codes and corners, and the order of the dash lengths.
#include "engine/modals/entity_characteristics.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Pen k carries colour 15 - k, except pens 3 and 9 (indexes 2 and 8), which both carry 6.
std::array<std::int32_t, 16> pen_colours() {
  std::array<std::int32_t, 16> c{};
  for (int k = 0; k < 16; ++k) c[static_cast<std::size_t>(k)] = 15 - k;
  c[2] = 6;
  c[8] = 6;
  return c;
}

TEST(CrossReferencing, ChoosingAPen) {
  struct Case {
    std::int32_t mode, pen;
    PenColourWeight expected;
  };
  const PenColourWeight now{0, 1, 2};
  const Case cases[] = {
      {0, 11, {11, 1, 2}},
      {1, 11, {11, 1, 7}},  // pen 12: the weight stops at 7, not 11
      {1, 4, {4, 1, 4}},
      {2, 5, {5, 1, 5}},
      {3, 5, {5, 10, 2}},   // the pen's colour
      {4, 11, {11, 4, 7}},  // both
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " pen " << c.pen);
    const PenColourWeight r = cross_reference_pen(c.mode, c.pen, now, pen_colours());
    EXPECT_EQ(r.pen, c.expected.pen);
    EXPECT_EQ(r.colour, c.expected.colour);
    EXPECT_EQ(r.weight, c.expected.weight);
  }
}

TEST(CrossReferencing, ChoosingAColour) {
  struct Case {
    std::int32_t mode, colour;
    PenColourWeight expected;
  };
  const PenColourWeight now{1, 1, 2};
  const Case cases[] = {
      {4, 6, {2, 6, 2}},     // pens 3 and 9 carry it: the first in order
      {4, 14, {1, 14, 1}},   // pen 2 carries 14
      {4, 0, {15, 0, 7}},    // pen 16: its index 15 as weight stops at 7
      {4, 20, {1, 20, 2}},   // no pen carries it: only the colour
      {3, 6, {1, 6, 2}},     // other modes: only the colour
      {1, 6, {1, 6, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " colour " << c.colour);
    const PenColourWeight r = cross_reference_colour(c.mode, c.colour, now, pen_colours());
    EXPECT_EQ(r.pen, c.expected.pen);
    EXPECT_EQ(r.colour, c.expected.colour);
    EXPECT_EQ(r.weight, c.expected.weight);
  }
}

TEST(CrossReferencing, ChoosingARasterWeight) {
  struct Case {
    std::int32_t mode, weight;
    PenColourWeight expected;
  };
  const PenColourWeight now{9, 1, 0};
  const Case cases[] = {
      {0, 5, {9, 1, 5}},
      {1, 5, {9, 1, 5}},
      {2, 5, {5, 1, 5}},
      {3, 5, {9, 1, 5}},
      {4, 2, {2, 6, 2}},  // pen = weight, colour of pen weight + 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " weight " << c.weight);
    const PenColourWeight r = cross_reference_weight(c.mode, c.weight, now, pen_colours());
    EXPECT_EQ(r.pen, c.expected.pen);
    EXPECT_EQ(r.colour, c.expected.colour);
    EXPECT_EQ(r.weight, c.expected.weight);
  }
}

TEST(WeightCodes, DecimalWeightsAndTheirCorners) {
  EXPECT_EQ(decimal_weight_code(1, 0), 8);
  EXPECT_EQ(decimal_weight_code(1, 1), 9);
  EXPECT_EQ(decimal_weight_code(2, 1), 11);
  struct Case {
    std::int32_t code, style, expected;
  };
  const Case cases[] = {
      {11, 0, 10},  // decimal weight 2 round made square
      {10, 0, 10},
      {2, 1, 3},    // raster codes too: two raster units become four
      {3, 1, 3},
      {8, 1, 9},
      {3, 0, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(weight_code_with_corners(c.code, c.style), c.expected) << c.code;
  // No code above 255: 2 x 124 + 7.
  EXPECT_EQ(most_decimal_weights(255), 124);
  EXPECT_EQ(most_decimal_weights(100), 100);
}

TEST(DashLengths, TheExampleIsBroughtIntoOrder) {
  DashLengths d = {0.1f, 0.3f, 0.2f, 0.05f, 0.25f, 0.2f};
  EXPECT_TRUE(order_dash_lengths(d));
  const DashLengths expected = {0.1f, 0.2f, 0.2f, 0.05f, 0.2f, 0.1f};
  EXPECT_EQ(d, expected);
  // Shown again and accepted unchanged.
  EXPECT_FALSE(order_dash_lengths(d));
}

TEST(DashLengths, EachRuleInTurn) {
  struct Case {
    const char* name;
    DashLengths in, out;
  };
  const Case cases[] = {
      {"in order", {0.1f, 0.2f, 0.3f, 0.05f, 0.1f, 0.02f}, {0.1f, 0.2f, 0.3f, 0.05f, 0.1f, 0.02f}},
      {"medium below short: the long dash", {0.2f, 0.1f, 0.3f, 0.05f, 0.1f, 0.02f}, {0.2f, 0.3f, 0.3f, 0.05f, 0.1f, 0.02f}},
      {"short not below long: the short dash", {0.3f, 0.5f, 0.2f, 0.05f, 0.1f, 0.02f}, {0.3f, 0.3f, 0.2f, 0.05f, 0.1f, 0.02f}},
      {"short space above short dash", {0.1f, 0.2f, 0.3f, 0.15f, 0.15f, 0.02f}, {0.1f, 0.2f, 0.3f, 0.1f, 0.15f, 0.02f}},
      {"medium space below short space", {0.1f, 0.2f, 0.3f, 0.08f, 0.04f, 0.02f}, {0.1f, 0.2f, 0.3f, 0.08f, 0.08f, 0.02f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DashLengths d = c.in;
    EXPECT_EQ(order_dash_lengths(d), c.in != c.out);
    EXPECT_EQ(d, c.out);
  }
}

TEST(ColourMenus, ColourZeroIsBlackOnALightScreenUnlessWhiteIsKept) {
  EXPECT_TRUE(colour_zero_named_black(true, 0));
  EXPECT_FALSE(colour_zero_named_black(true, 1));
  EXPECT_FALSE(colour_zero_named_black(false, 0));
}

}  // namespace
