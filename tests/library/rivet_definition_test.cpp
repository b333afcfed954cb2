// The rivet definition from the console: the countersunk heads on either
// side of 0.5, the typed-size rules, Head Only and the stacking offsets.
#include <gtest/gtest.h>

#include "tests/library/small_part_fixture.h"

namespace {

class RivetDefinition : public SmallPartFixture {};

TEST_F(RivetDefinition, AFlatCountersinkHeadChangesItsProportionsAtHalfAnInch) {
  place("6", "3", "2<0.49<1<0<");
  std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 8u);
  expect_line(s[0], -0.49f, 0, 0.49f, 0);
  expect_line(s[1], -0.49f, 0, -0.245f, -0.1617f);
  expect_line(s[3], -0.245f, -0.1617f, 0.245f, -0.1617f);
  expect_line(s[4], -0.245f, -0.1617f, -0.245f, -1);  // the shank from the head's underside
  expect_line(s[7], 0, 0.245f, 0, -1.245f);
  EXPECT_FLOAT_EQ(DELCOM.default_offset_y, 1);
  place("6", "3", "2<0.5<1<0<");
  s = part();
  ASSERT_EQ(s.size(), 8u);
  expect_line(s[0], -0.4525f, 0, 0.4525f, 0);
  expect_line(s[3], -0.25f, -0.25f, 0.25f, -0.25f);
  place("6", "3", "1<0.49<1<0<");
  s = part();
  ASSERT_EQ(s.size(), 3u);
  expect_line(s[0], -0.6125f, 0, 0.6125f, 0);
  expect_circle(s[2], 0.49f);
  EXPECT_FLOAT_EQ(DELCOM.default_offset_y, 0);
}

TEST_F(RivetDefinition, TypedSizesFollowEachHeadsRule) {
  struct Case {
    const char* kind;
    const char* size;
    bool drawn;
  };
  const Case cases[] = {
      {"2", "0.5", true},  {"6", "0.5", true},  {"2", "0.49", false}, {"6", "0.49", false},
      {"4", "0.5", false}, {"4", "0.49", true}, {"1", "0.01", true},  {"5", "0.75", true},
  };
  for (const Case& c : cases) {
    DELCOM.last_part_count = 0;
    if (c.drawn) {
      place("6", c.kind, std::string("2<") + c.size + "<1<0<");
      EXPECT_GT(DELCOM.last_part_count, 0) << c.kind << " " << c.size;
    } else {
      expect_refused_part("6", c.kind, std::string("2<") + c.size + "<1<0<", "In The Size Indicated");
    }
  }
  expect_refused_part("6", "1", "2<0<1<0<", "Has Been Entered");
  expect_refused_part("6", "1", "3<0.25<1<0<", "Incorrect View Number");
}

TEST_F(RivetDefinition, EachHeadsSideViewHasItsEntitiesAndHeadOnlyKeepsTheHeadAndAxis) {
  struct Case {
    const char* kind;
    const char* size;
    std::size_t entities, head_only;
  };
  const Case cases[] = {{"1", "0.25", 6, 3}, {"2", "0.5", 9, 6}, {"3", "0.25", 8, 5}, {"4", "0.25", 8, 5},
                        {"5", "0.25", 8, 5}, {"5", "0.5", 8, 5}, {"6", "0.5", 8, 5}};
  for (const Case& c : cases) {
    SYSMOD.library_visibility = 1;
    place("6", c.kind, std::string("2<") + c.size + "<1<0<");
    EXPECT_EQ(part().size(), c.entities) << c.kind << " " << c.size;
    SYSMOD.library_visibility = 3;
    place("6", c.kind, std::string("2<") + c.size + "<1<0<");
    EXPECT_EQ(part().size(), c.head_only) << c.kind << " " << c.size;
    EXPECT_FLOAT_EQ(DELCOM.default_offset_y, 1);
  }
}

TEST_F(RivetDefinition, AButtonHeadIsItsDomeOverTheShank) {
  place("6", "1", "2<0.4<2<0<");
  const std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 6u);
  expect_line(s[0], -0.35f, 0, 0.35f, 0);
  expect_line(s[3], -0.2f, -2, 0.2f, -2);
  expect_line(s[4], 0, 0.4f, 0, -2.2f);
  EXPECT_NEAR(s[5].y1, -0.006f, EPS);
  EXPECT_NEAR(s[5].r, 0.35f, EPS);
  EXPECT_NEAR(s[5].a0, 1, 1e-3f);
  EXPECT_NEAR(s[5].a1, 179, 1e-3f);
}

}  // namespace
