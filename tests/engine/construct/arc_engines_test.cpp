// The arc and fillet engines' rules, worked out by hand: angle
// normalisation, the three-point arc's run, the fillet's half-circle rule,
// division counts, fixed-line fillets, two-point fillets, the dynamic fit
// test, the inscribed arc and the test that a solved circle touches.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/construct/arc_engines.h"
#include "engine/construct/arc_prompting.h"

namespace {

constexpr float PI = 3.1415927f;

TEST(ArcRules, AnglesAreNormalisedIntoOneTurnFromTheStart) {
  struct Case {
    float start, end, want_start, want_end;
  };
  const std::vector<Case> cases = {
      {0, 360, 0, 360},  // a full circle stays
      {-90, 90, 270, 450},  // a negative start is raised, the end follows
      {350, 10, 350, 370},  // the end is raised above the start
      {90, 90, 90, 450},  // equal angles: a full turn
      {-800, -700, 280, 380}, {NAN, 20, 0, 360},  // nothing sensible: a full circle
  };
  for (const Case& c : cases) {
    float s = c.start, e = c.end;
    normalise_arc_angles(s, e);
    EXPECT_FLOAT_EQ(s, c.want_start) << c.start << " " << c.end;
    EXPECT_FLOAT_EQ(e, c.want_end) << c.start << " " << c.end;
  }
}

TEST(ArcRules, AThreePointArcRunsThroughItsMiddlePoint) {
  struct Case {
    float a1, a2, a3, want_start, want_end;
  };
  const std::vector<Case> cases = {
      {0, 90, 180, 0, 180},  // middle on the counter-clockwise way
      {0, 270, 180, 180, 360},  // middle the other way: from the third to the first
      {350, 10, 90, 350, 450},  // through 0
      {90, 10, 350, 350, 450},  // the middle past 0: from the third through 0 to the first
      {180, 90, 0, 0, 180},
  };
  for (const Case& c : cases) {
    float s = 0, e = 0;
    three_point_arc_angles(c.a1, c.a2, c.a3, s, e);
    EXPECT_FLOAT_EQ(s, c.want_start) << c.a1 << " " << c.a2 << " " << c.a3;
    EXPECT_FLOAT_EQ(e, c.want_end) << c.a1 << " " << c.a2 << " " << c.a3;
    float middle = c.a2;
    while (middle < s) middle += 360;
    EXPECT_LE(middle, e);
  }
}

TEST(ArcRules, AFilletNeverSpansMoreThanAHalfCircle) {
  struct Case {
    float a1, a2, want_start, want_end;
    bool swapped;
  };
  const std::vector<Case> cases = {
      {PI, 1.5f * PI, PI, 1.5f * PI, false},  // a quarter, in order
      {1.5f * PI, PI, PI, 1.5f * PI, true},  // the same quarter, picked the other way
      {0.1f, 4.0f, 4.0f, 0.1f + 2 * PI, true},  // the short way runs through 0
      {1.9f * PI, 0.2f * PI, 1.9f * PI, 2.2f * PI, false},
  };
  for (const Case& c : cases) {
    float s = 0, e = 0;
    EXPECT_EQ(order_fillet_angles(c.a1, c.a2, s, e), c.swapped) << c.a1 << " " << c.a2;
    EXPECT_NEAR(s, c.want_start, 1e-5f);
    EXPECT_NEAR(e, c.want_end, 1e-5f);
    EXPECT_LE(e - s, PI + 1e-5f);
  }
}

TEST(ArcRules, ADivisionMakesOneTo192Pieces) {
  EXPECT_EQ(arc_piece_count(200), 192);
  EXPECT_EQ(arc_piece_count(192), 192);
  EXPECT_EQ(arc_piece_count(5), 5);
  EXPECT_EQ(arc_piece_count(0), 1);
  EXPECT_EQ(arc_piece_count(-3), 1);
}

TEST(ArcRules, AFixedLineFilletTouchesTheFixedLineAtItsEnd) {
  struct Case {
    const char* name;
    float l1[4], l2[4], p1[2], p2[2];
    float radius_in;
    float want_centre[2];
    float want_radius;
  };
  const std::vector<Case> cases = {
      // Both stop short of the corner at the origin; line 1's end is the
      // farther (2 against 1): it is touched there, line 2 is met 2 up.
      {"neither reaches", {2, 0, 6, 0}, {0, 1, 0, 6}, {4, 0}, {0, 3}, 9, {2, 2}, 2},
      // The same lines picked the other way round.
      {"picked the other way", {0, 1, 0, 6}, {2, 0, 6, 0}, {0, 3}, {4, 0}, 9, {2, 2}, 2},
      // Line 2 crosses the corner's parameter range, line 1 stops short at 3.
      {"only line 2 reaches", {3, 0, 6, 0}, {0, -2, 0, 6}, {5, 0}, {0, 4}, 9, {3, 3}, 3},
      // Crossing lines: the centre between the picks, the radius kept.
      {"crossing", {-5, 0, 5, 0}, {0, -5, 0, 5}, {2, 0}, {0, 4}, 1.5f, {1, 2}, 1.5f},
      // Parallel lines: half their distance, between the picks.
      {"parallel", {0, 0, 4, 0}, {0, 2, 4, 2}, {1, 0}, {3, 2}, 9, {2, 1}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float centre[2] = {0, 0};
    float r = c.radius_in;
    fixed_line_fillet_2d(c.l1, c.l2, c.p1, c.p2, centre, r);
    EXPECT_NEAR(centre[0], c.want_centre[0], 1e-4f);
    EXPECT_NEAR(centre[1], c.want_centre[1], 1e-4f);
    EXPECT_NEAR(r, c.want_radius, 1e-4f);
  }
}

TEST(ArcRules, ATwoPointFilletTakesTheCentreNearerTheIndicatedOne) {
  const float a[2] = {0, 0}, b[2] = {2, 0};
  float out[2];
  const float above[2] = {1, 3}, below[2] = {1, -3};
  ASSERT_TRUE(fillet_centre_between_points(a, b, std::sqrt(2.0f), above, out));
  EXPECT_NEAR(out[0], 1, 1e-5f);
  EXPECT_NEAR(out[1], 1, 1e-5f);
  ASSERT_TRUE(fillet_centre_between_points(a, b, std::sqrt(2.0f), below, out));
  EXPECT_NEAR(out[1], -1, 1e-5f);
  // More than a diameter apart: no fillet.
  EXPECT_FALSE(fillet_centre_between_points(a, b, 0.5f, above, out));
}

TEST(ArcRules, ACircleFitsWhileItsPixelsStayBelowTheLargerExtent) {
  const std::int32_t lo[2] = {0, 0}, hi[2] = {1000, 700};
  struct Case {
    float radius, scale, zoom;
    bool fits;
  };
  const std::vector<Case> cases = {
      {99.9f, 10, 1, true},  // 999 pixels
      {100, 10, 1, false},  // 1,000: reaches the extent
      {50, 10, 2, false},  // the zoom counts
      {60, 10, 1.5f, true},  // 900
  };
  for (const Case& c : cases) EXPECT_EQ(circle_fits_screen(c.radius, c.scale, c.zoom, lo, hi), c.fits) << c.radius;
}

TEST(ArcRules, AnArcInscribedInThreeLinesTouchesAllThree) {
  // A U: two sides 4 apart and the base between them.
  const float l1[4] = {0, 4, 0, 0}, l2[4] = {0, 0, 4, 0}, l3[4] = {4, 0, 4, 4};
  float c[2], r = 0, s = 0, e = 0;
  ASSERT_TRUE(inscribed_arc(l1, l2, l3, c, r, s, e));
  EXPECT_NEAR(c[0], 2, 1e-4f);
  EXPECT_NEAR(c[1], 2, 1e-4f);
  EXPECT_NEAR(r, 2, 1e-4f);
  EXPECT_NEAR(s, 180, 1e-3f);
  EXPECT_NEAR(e, 0, 1e-3f);
}

TEST(ArcRules, TheSidesOfATriangleHoldTheCircleInsideItInEveryPickOrder) {
  // Legs 4 and 3, hypotenuse 5: radius (3 + 4 - 5) / 2 = 1 about (1, 5);
  // each side drawn either way round.
  const float bottom[4] = {0, 4, 4, 4}, left[4] = {0, 7, 0, 4}, hypotenuse[4] = {4, 4, 0, 7};
  const float* const sides[3] = {bottom, left, hypotenuse};
  const int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  for (const auto& o : orders) {
    float c[2], r = 0, s = 0, e = 0;
    ASSERT_TRUE(inscribed_arc(sides[o[0]], sides[o[1]], sides[o[2]], c, r, s, e)) << o[0] << o[1] << o[2];
    EXPECT_NEAR(c[0], 1, 1e-4f) << o[0] << o[1] << o[2];
    EXPECT_NEAR(c[1], 5, 1e-4f) << o[0] << o[1] << o[2];
    EXPECT_NEAR(r, 1, 1e-4f) << o[0] << o[1] << o[2];
  }
}

TEST(ArcRules, ASolvedCircleTouchesACurveOnlyWhereItsNearestPointLiesAtTheRadius) {
  const float centre[2] = {8, 1.5f};
  struct Case {
    float x, y;
    bool touches;
  } cases[] = {{8, 0.5f, true}, {8.0004f, 0.5f, true}, {8, 0.75f, false}, {8, -0.5f, false}, {7.4f, 2.3f, true}};
  for (const Case& c : cases) {
    const float t[2] = {c.x, c.y};
    EXPECT_EQ(lies_at_radius(centre, 1.0f, t, 0.005f), c.touches) << c.x << " " << c.y;
  }
}

TEST(ArcRules, CompletionRowsOfTheMenuItems) {
  struct Case {
    std::int32_t item, subtype, ints, reals, link;
  };
  const std::vector<Case> cases = {
      {1, 1, 0, 6, 64},  {5, 6, 3, 6, 64},   {9, 8, 6, 12, 65}, {12, 11, 4, 12, 64},
      {13, 1, 0, 6, 64}, {16, 15, 1, 8, 64}, {0, 1, 0, 6, 64},  {17, 1, 0, 6, 64},
  };
  for (const Case& c : cases) {
    const ArcCompletion row = arc_completion(c.item);
    EXPECT_EQ(row.subtype, c.subtype) << c.item;
    EXPECT_EQ(row.int_count, c.ints) << c.item;
    EXPECT_EQ(row.real_count, c.reals) << c.item;
    EXPECT_EQ(row.link, c.link) << c.item;
  }
}

}  // namespace
