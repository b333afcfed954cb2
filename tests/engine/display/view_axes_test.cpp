// The view axes symbol's layout: in a top view X points right and Y up and
// Z, seen end-on, is left out; in an isometric view every arrow stays inside
// the viewport.
#include <gtest/gtest.h>

#include "engine/display/view_axes.h"

namespace {

TEST(ViewAxesSymbol, InATopViewXPointsRightYUpAndZIsLeftOut) {
  // A viewport 0..10 by 0..6: s = 0.1 x (10 + 6) = 1.6.
  const ViewAxesSymbol v = view_axes_symbol({{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {0, 0}, {10, 6}, 2.0f);
  EXPECT_FLOAT_EQ(v.size, 1.6f);
  EXPECT_FLOAT_EQ(v.origin[0], 0.12f * 1.6f);
  EXPECT_FLOAT_EQ(v.origin[1], 0.12f * 1.6f);
  EXPECT_FLOAT_EQ(v.origin[2], 2.0f);
  EXPECT_TRUE(v.drawn[0]);
  EXPECT_TRUE(v.drawn[1]);
  EXPECT_FALSE(v.drawn[2]);
  EXPECT_FLOAT_EQ(v.tips[0][0], v.origin[0] + 1.6f);  // X to the right
  EXPECT_FLOAT_EQ(v.tips[0][1], v.origin[1]);
  EXPECT_FLOAT_EQ(v.tips[1][0], v.origin[0]);  // Y up
  EXPECT_FLOAT_EQ(v.tips[1][1], v.origin[1] + 1.6f);
  EXPECT_FLOAT_EQ(v.labels[0][0], v.tips[0][0] + 0.16f * 1.6f);
  EXPECT_FLOAT_EQ(v.labels[0][1], v.tips[0][1] + 0.16f * 1.6f);
}

TEST(ViewAxesSymbol, InAnIsometricViewTheOriginMovesSoEveryArrowStaysInside) {
  // The standard isometric view's columns: X, Y and Z as seen.
  const float c = 0.7071068f, a = 0.4082482f, b = 0.8164966f;
  const ViewAxesSymbol v =
      view_axes_symbol({{{c, -a, 0.5773503f}, {c, a, -0.5773502f}, {0, b, 0.5773502f}}}, {-5, -5}, {5, 5}, 0.0f);
  for (bool drawn : v.drawn) EXPECT_TRUE(drawn);
  // The least y is -a: the origin rises by a x s.
  EXPECT_FLOAT_EQ(v.origin[1], -5 + (0.12f + a) * v.size);
  EXPECT_FLOAT_EQ(v.origin[0], -5 + 0.12f * v.size);
  for (const auto& tip : v.tips) {
    EXPECT_GE(tip[0], -5.0f);
    EXPECT_GE(tip[1], -5.0f);
  }
}

}  // namespace
