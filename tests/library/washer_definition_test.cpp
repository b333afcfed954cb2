// The washer definition from the console: the 1/2 plain washer in both
// views, the entity counts of every kind and view, stacking offsets and
// turns, the Specify row and the sizes refused.
#include <gtest/gtest.h>

#include "tests/library/small_part_fixture.h"

namespace {

class WasherDefinition : public SmallPartFixture {
 protected:
  void expect_refused(const std::string& kind, const std::string& values, const std::string& text) {
    expect_refused_part("4", kind, values, text);
  }
};

TEST_F(WasherDefinition, AHalfInchPlainWasherInTopViewIsTwoCirclesAndItsCentreLines) {
  place("4", "1", "1<0.5<0<");
  const std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 4u);
  // Row 1/2: ID 0.56, OD 1.37; centre lines 0.75 OD = 1.0275.
  expect_line(s[0], -1.0275f, 0, 1.0275f, 0);
  expect_line(s[1], 0, -1.0275f, 0, 1.0275f);
  expect_circle(s[2], 0.28f);
  expect_circle(s[3], 0.685f);
  EXPECT_FLOAT_EQ(DELCOM.default_offset_x, 0);
  EXPECT_FLOAT_EQ(DELCOM.default_offset_y, 0);
  EXPECT_EQ(CMDSTA.drafting_kind, 1);  // left to the main menu and out
}

TEST_F(WasherDefinition, AHalfInchPlainWasherInSideViewIsItsOutlineAndDashedBoreAndStacksByItsThickness) {
  place("4", "1", "2<0.5<0<");
  const std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 6u);
  expect_line(s[0], -0.685f, 0, 0.685f, 0);
  expect_line(s[1], -0.685f, 0.109f, 0.685f, 0.109f);
  expect_line(s[2], -0.685f, 0, -0.685f, 0.109f);
  expect_line(s[3], 0.685f, 0, 0.685f, 0.109f);
  expect_line(s[4], -0.28f, 0, -0.28f, 0.109f);
  expect_line(s[5], 0.28f, 0, 0.28f, 0.109f);
  EXPECT_FLOAT_EQ(DELCOM.default_offset_x, 0);
  EXPECT_FLOAT_EQ(DELCOM.default_offset_y, 0.109f);
}

TEST_F(WasherDefinition, EachKindAndViewHasItsEntityCount) {
  struct Case {
    const char* kind;
    const char* view;
    std::size_t entities;
  };
  const Case cases[] = {
      {"1", "2", 6},  {"2", "2", 6},  {"3", "2", 8},  {"4", "2", 8}, {"5", "2", 6},
      {"6", "2", 12}, {"5", "1", 63}, {"6", "1", 63}, {"3", "1", 4},
  };
  for (const Case& c : cases) {
    place("4", c.kind, std::string(c.view) + "<0.5<0<");
    EXPECT_EQ(part().size(), c.entities) << "kind " << c.kind << " view " << c.view;
  }
}

TEST_F(WasherDefinition, AStarToothIsTurnedToItsPlaceAndItsFlanksRunToTheMidRadius) {
  place("4", "6", "1<0.5<0<");
  const std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 63u);
  // 1/2 external star: SAE ID 0.531, Ext OD 0.9: rm = 0.2655 + 0.092 = 0.35775.
  expect_circle(s[2], 0.2655f);
  // The first tooth's tip arc, 7.5-22.5 degrees of radius 0.45 turned by 29.
  EXPECT_NEAR(s[3].r, 0.45f, EPS);
  EXPECT_NEAR(s[3].a0, 36.5f, 1e-3f);
  EXPECT_NEAR(s[3].a1, 51.5f, 1e-3f);
  // Its first flank (0.923, 0.38) x 0.45 to x 0.35775, turned by 29 degrees.
  const float c = std::cos(29.0f * 0.017453292f), sn = std::sin(29.0f * 0.017453292f);
  const auto turned = [&](float x, float y) { return std::pair<float, float>{c * x - sn * y, sn * x + c * y}; };
  const auto [ax, ay] = turned(0.923f * 0.45f, 0.38f * 0.45f);
  const auto [bx, by] = turned(0.923f * 0.35775f, 0.38f * 0.35775f);
  EXPECT_NEAR(s[6].x1, ax, 1e-4f);
  EXPECT_NEAR(s[6].y1, ay, 1e-4f);
  EXPECT_NEAR(s[6].x2, bx, 1e-4f);
  EXPECT_NEAR(s[6].y2, by, 1e-4f);
  // The last tooth's tip arc turned by 29 + 330 degrees.
  EXPECT_NEAR(std::fmod(s[58].a0 + 360.0f, 360.0f), std::fmod(7.5f + 359.0f, 360.0f), 1e-2f);
}

TEST_F(WasherDefinition, TheAngleTurnsTheOutlineButNotTheTopViewsCentreLines) {
  place("4", "1", "1<0.5<90<");
  std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 4u);
  expect_line(s[0], -1.0275f, 0, 1.0275f, 0);  // still horizontal
  // With no centre lines every entity turns: the side view stood up.
  DELCOM.no_centre_lines = 1;
  place("4", "1", "2<0.5<90<");
  s = part();
  ASSERT_EQ(s.size(), 6u);
  expect_line(s[0], 0, -0.685f, 0, 0.685f);
  DELCOM.no_centre_lines = 1;
  place("4", "1", "1<0.5<0<");
  EXPECT_EQ(part().size(), 2u);
}

TEST_F(WasherDefinition, SizeZeroAsksTheSpecifyValuesOnceAndARepeatKeepsThem) {
  // Specify with its presets 0.562, 1.375, 0.109 accepted; Repeat at (2, 1).
  type_lines({"4", "1", "2<0<0<<", "<<<<", "n", "2", "2<1<0<", "2", "2", "2<1<0<", "1", "[", "["});
  (void)library_through_passes();
  const std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 6u);
  expect_line(s[1], -0.6875f, 0.109f, 0.6875f, 0.109f);
  expect_line(s[4], -0.281f, 0, -0.281f, 0.109f);
  EXPECT_EQ(console_count("Thickness"), 1);
  EXPECT_EQ(console_count("Continue Options"), 2);
}

TEST_F(WasherDefinition, SizesWithoutTheKindsDimensionsAreRefused) {
  struct Case {
    const char* kind;
    const char* size;
  };
  // SAE flat #2 has no SAE sizes; the stars in #4 and M-sizes lack the SAE
  // inside diameter; 0.35 is no standard size (message 4).
  const Case cases[] = {{"2", "2"}, {"5", "4"}, {"6", "6"}};
  for (const Case& c : cases) expect_refused(c.kind, std::string("1<") + c.size + "<0<", "In The Size Indicated");
  expect_refused("1", "1<0.35<0<", "A Standard Size");
  expect_refused("1", "3<0.5<0<", "Incorrect View Number");
  expect_refused("1", "1<-1<0<", "Has Been Entered");
}

TEST_F(WasherDefinition, MetricSizesComeFromTheMetricRowsAndTheHighCollarM4IsTwelveThick) {
  SYSMOD.library_metric = 1;
  CMDSTA.metric_units = 1;  // a millimetre drawing: sizes as stored
  place("4", "4", "2<4<0<");
  const std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 8u);
  expect_line(s[1], -3.5f, 12, 3.5f, 12);  // HC OD 7, T 12
  expect_line(s[6], -6, 12, 0, 0);  // the split
}

}  // namespace
