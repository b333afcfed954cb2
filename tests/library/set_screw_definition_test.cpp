// The set screw definition from the console: entity counts of the top
// views, the points of the socket kinds in side view, the sizes and views
// refused, the Specify form and the stud's thread lengths and halves.
#include <gtest/gtest.h>

#include "engine/modals/block_sysmod.h"
#include "library/definitions/set_screw_sizes.h"
#include "tests/library/small_part_fixture.h"

namespace {

class SetScrewDefinition : public SmallPartFixture {
 protected:
  void expect_refused(const std::string& kind, const std::string& values, const std::string& text) {
    expect_refused_part("7", kind, values, text);
  }
};

TEST_F(SetScrewDefinition, TopViewsHaveTheirEntityCountsWithAndWithoutCentreLines) {
  struct Case {
    const char* kind;
    std::int32_t no_centre_lines;
    std::size_t entities;
  };
  // Socket kinds: two circles and the six sides of the socket; the square
  // head two circles and four sides; the stud two circles.
  const Case cases[] = {{"1", 0, 10}, {"1", 1, 8}, {"4", 0, 10}, {"4", 1, 8},
                        {"5", 0, 8},  {"5", 1, 6}, {"6", 0, 4},  {"6", 1, 2}};
  for (const Case& c : cases) {
    DELCOM.no_centre_lines = c.no_centre_lines;
    if (std::string(c.kind) == "6")
      place("7", c.kind, "1<0.25<1<0<0<0<");
    else
      place("7", c.kind, "1<0.25<1<0<");
    EXPECT_EQ(part().size(), c.entities) << "kind " << c.kind << " centre lines off " << c.no_centre_lines;
  }
}

TEST_F(SetScrewDefinition, AQuarterInchSocketSetScrewInTopViewIsItsCentreLinesCirclesAndSocket) {
  place("7", "1", "1<0.25<1<0<");
  const std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 10u);
  // 1/4: D 0.25, P 0.03, H 0.125; centre lines 0.75 D = 0.1875.
  expect_line(s[0], -0.1875f, 0, 0.1875f, 0);
  expect_line(s[1], 0, -0.1875f, 0, 0.1875f);
  expect_circle(s[2], 0.125f);
  expect_circle(s[3], 0.095f);
  // The socket 1.154 H = 0.14425 across its corners.
  for (std::size_t k = 4; k < 10; ++k) {
    EXPECT_NEAR(std::hypot(s[k].x1, s[k].y1), 0.072125f, 1e-5f) << k;
    EXPECT_NEAR(std::hypot(s[k].x2, s[k].y2), 0.072125f, 1e-5f) << k;
  }
  EXPECT_FLOAT_EQ(DELCOM.default_offset_y, 0);
}

TEST_F(SetScrewDefinition, TheSideViewOfEachSocketKindShowsItsPointThenTheShankThenTheSocket) {
  // 1/2: D 0.5, P 0.06, H 0.25, Dp 0.343; length 1.
  struct Line {
    float x1, y1, x2, y2;
  };
  struct Case {
    const char* kind;
    std::vector<Line> point;
  };
  const float cone = -1 - 0.707f * 0.25f, dog = -1 - 0.33f * 0.343f;
  const Case cases[] = {
      {"1", {{-0.19f, -1, 0, -0.875f}, {0.19f, -1, 0, -0.875f}}},
      {"2", {{-0.19f, -1, 0, cone}, {0.19f, -1, 0, cone}}},
      {"3", {}},
      {"4", {{-0.1715f, -1, -0.1715f, dog}, {0.1715f, -1, 0.1715f, dog}, {-0.1715f, dog, 0.1715f, dog}}},
  };
  place("7", "3", "2<0.5<1<0<");
  const std::size_t shank = part().size() - 2 - 7;  // the flat point: axis, top face, shank, socket
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    place("7", c.kind, "2<0.5<1<0<");
    const std::vector<Shape> s = part();
    ASSERT_EQ(s.size(), 2 + c.point.size() + shank + 7);
    expect_line(s[0], 0, 0.25f, 0, -1.25f);
    expect_line(s[1], -0.25f, 0, 0.25f, 0);
    for (std::size_t k = 0; k < c.point.size(); ++k)
      expect_line(s[2 + k], c.point[k].x1, c.point[k].y1, c.point[k].x2, c.point[k].y2);
    // The socket under the top face: 0.57 H either side, H deep.
    for (std::size_t k = s.size() - 7; k < s.size(); ++k) {
      EXPECT_LE(std::max(std::fabs(s[k].x1), std::fabs(s[k].x2)), 0.1425f + EPS) << k;
      EXPECT_GE(std::min(s[k].y1, s[k].y2), -0.25f - EPS) << k;
      EXPECT_LE(std::max(s[k].y1, s[k].y2), EPS) << k;
    }
  }
}

TEST_F(SetScrewDefinition, SizesWithoutASocketAndViewsOtherThanOneOrTwoAreRefused) {
  expect_refused("1", "1<12<1<0<", "Available In The Size Indicated");  // #12
  expect_refused("5", "1<0<1<0<", "Not Available For This Type");  // square head of size 0
  expect_refused("1", "1<0.25<0<0<", "Has Been Entered");  // length 0
  expect_refused("1", "3<0.25<1<0<", "Incorrect View Number");
  EXPECT_EQ(SYSMOD.library_view, 3);  // kept: the form comes back showing it
  // The stud takes #12 and, in metric sizes, M30, which the set screws refuse.
  place("7", "6", "1<12<1<0<0<0<");
  EXPECT_EQ(part().size(), 4u);
  SYSMOD.library_metric = 1;
  expect_refused("4", "1<30<10<0<", "Available In The Size Indicated");
  place("7", "6", "1<30<40<0<0<0<");
  const std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 4u);
  expect_circle(s[3], (15 - 3.5f) / 25.4f);  // millimetres in an inch drawing
}

TEST_F(SetScrewDefinition, SizeZeroAsksTheSpecifyFormAndTheDogPointFollowsTheDiameter) {
  // Size 0; form 222 with diameter 0.3, the preset length 1, pitch 0.04
  // and socket 0.15.
  type_lines({"7", "4", "2<0<1<0<<", "0.3<<0.04<0.15<<", "n", "2", "2<1<0<", "1", "[", "["});
  (void)library_through_passes();
  EXPECT_EQ(console_count("Screw Dia."), 1);
  const std::vector<Shape> s = part();
  ASSERT_GE(s.size(), 5u);
  expect_line(s[0], 0, 0.15f, 0, -1.15f);
  expect_line(s[1], -0.15f, 0, 0.15f, 0);
  // Dp = 0.66 x 0.3 = 0.198, the dog 0.33 Dp long.
  expect_line(s[2], -0.099f, -1, -0.099f, -1.06534f);
  expect_line(s[4], -0.099f, -1.06534f, 0.099f, -1.06534f);
  EXPECT_FLOAT_EQ(DELCOM.remembered[SLOT_SIZE - 1], 0.3f);
  EXPECT_FLOAT_EQ(DELCOM.remembered[SLOT_PITCH - 1], 0.04f);
  // The form's last preset is half the size typed (0): refused.
  DELCOM.last_part_count = 0;
  type_lines({"7", "1", "2<0<1<0<<", "<<<<<", "<", "[", "[", "["});
  (void)library_through_passes();
  EXPECT_TRUE(console_shows("Has Been Entered"));
  EXPECT_EQ(DELCOM.last_part_count, 0);
}

TEST_F(SetScrewDefinition, ASpecifiedSetScrewIsPlacedAgainByRepeat) {
  type_lines({"7", "1", "2<0<1<0<<", "0.3<<0.04<0.15<<", "n", "2", "2<1<0<", "2", "2", "2<1<0<", "1", "[", "["});
  (void)library_through_passes();
  EXPECT_FALSE(console_shows("A Standard Size"));
  const std::vector<Shape> s = part();
  ASSERT_GE(s.size(), 2u);
  expect_line(s[1], -0.15f, 0, 0.15f, 0);
}

TEST_F(SetScrewDefinition, StudThreadsMayFillTheLengthButNoMore) {
  DELCOM.no_centre_lines = 1;
  // Length 2, top thread 1.25, bottom thread 0.75: the stud from -Lb to L - Lb.
  place("7", "6", "2<0.5<2<1.25<0.75<0<");
  std::vector<Shape> s = part();
  ASSERT_FALSE(s.empty());
  auto [lo, hi] = line_span(s);
  EXPECT_NEAR(lo, -0.75f, EPS);
  EXPECT_NEAR(hi, 1.25f, EPS);
  EXPECT_FLOAT_EQ(DELCOM.length, 1.0f);  // the working length is half the stud
  expect_refused("6", "2<0.5<2<1.26<0.75<0<", "Than The Overall Length");
  expect_refused("6", "2<0.5<2<-0.1<0.75<0<", "Has Been Entered");
}

}  // namespace
