// The pin definition from the console: the size rows by range and taper
// number, the per-kind checks, the taper per foot in use, and the outlines'
// entity counts, coordinates and stacking offsets.
#include <gtest/gtest.h>

#include "library/definitions/pin_definition.h"
#include "tests/library/small_part_fixture.h"

namespace {

TEST(PinSizeRows, RangesGiveTheirRowsAndTheLaterRangeHoldsWhereTwoMeet) {
  struct Case {
    float size;
    std::int32_t row;
  };
  const Case cases[] = {{0.0625f, 2},  {0.09f, 3}, {0.10f, 4},  {0.12f, 5}, {0.15f, 7}, {0.1875f, 8}, {0.5f, 16},
                        {0.5625f, 17}, {1.0f, 21}, {0.075f, 0}, {0.08f, 0}, {0.0f, 0},  {1.02f, 0}};
  for (const Case& c : cases) EXPECT_EQ(pin_size_row(c.size), c.row) << c.size;
}

TEST(PinSizeRows, TaperNumbersOneToTenAreRowsTwoToElevenAndZeroIsSpecify) {
  EXPECT_EQ(taper_pin_row(0), 1);
  EXPECT_EQ(taper_pin_row(1), 2);
  EXPECT_EQ(taper_pin_row(10), 11);
  EXPECT_EQ(taper_pin_row(11), 0);
  EXPECT_EQ(taper_pin_row(-1), 0);
}

class PinDefinition : public SmallPartFixture {
 protected:
  void expect_refused(const std::string& kind, const std::string& values, const std::string& text) {
    expect_refused_part("5", kind, values, text);
  }
};

TEST_F(PinDefinition, TheChecksOfEachKindRefuseWithTheirMessages) {
  const std::string ZERO = "Has Been Entered", TYPE = "Of Fastener", VIEW = "Incorrect View Number";
  const std::string STANDARD = "A Standard Size", SIZE = "Available In The Size Indicated";
  struct Case {
    const char* kind;
    const char* values;
    const std::string& text;
  };
  const Case cases[] = {
      {"1", "3<0.5<1<0<", VIEW},    {"1", "1<-0.5<1<0<", ZERO},      {"2", "1<0<1<0<", TYPE},
      {"2", "1<0.5<0<0<", ZERO},    {"3", "1<0<1<0<", TYPE},         {"3", "1<-0.5<1<0<", ZERO},
      {"3", "1<0.5<0<0<", ZERO},    {"5", "1<0.5<-1<0<", ZERO},      {"6", "1<0<1<0<", TYPE},
      {"7", "1<0<1<0<", TYPE},      {"7", "1<-0.5<1<0<", ZERO},      {"4", "1<-1<1<0<", ZERO},
      {"4", "1<3<0<0<", ZERO},      {"3", "1<0.075<1<0<", STANDARD}, {"6", "1<0.08<1<0<", STANDARD},
      {"4", "1<11<1<0<", STANDARD}, {"2", "1<0.5625<1<0<", SIZE},    {"2", "1<0.875<1<0<", SIZE},
      {"2", "1<1<1<0<", SIZE},  // cotters without a cotter diameter
      {"4", "1<1<9<0<", ZERO},  // a taper whose small end would vanish: 0.172 - 9/48 < 0
  };
  for (const Case& c : cases) expect_refused(c.kind, c.values, c.text);
}

TEST_F(PinDefinition, MetricSizesAreRefusedForEveryKindButTheRoundPin) {
  SYSMOD.library_metric = 1;
  CMDSTA.metric_units = 1;
  expect_refused("3", "1<0.5<1<0<", "In This Release");
  place("5", "5", "2<6<20<0<");
  const std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 5u);
  expect_line(s[0], -3, -20, 3, -20);
}

TEST_F(PinDefinition, ASpiralPinOfNoLengthIsStillDrawn) {
  place("5", "7", "2<0.25<0<0<");
  EXPECT_EQ(part().size(), 12u);
  EXPECT_FLOAT_EQ(DELCOM.default_offset_y, 0);
}

TEST_F(PinDefinition, TaperNumberTenIsRowElevenAtAQuarterInchPerFoot) {
  place("5", "4", "1<10<1<0<");
  const std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 4u);
  expect_line(s[0], -0.75f * 0.706f, 0, 0.75f * 0.706f, 0);
  expect_circle(s[2], 0.353f);
  expect_circle(s[3], 0.353f - 0.25f / 12 / 2);
}

TEST_F(PinDefinition, ATaperSpecifyKeepsItsTaperPerFootForARepeatAndANumberTakesAQuarterAgain) {
  // Number 0: Specify big end 0.5 and 0.6 per foot; Repeat; then New with number 1.
  type_lines({"5", "4", "1<0<2<0<<", "0.5<0.6<<", "n", "2", "2<1<0<", "2", "2", "2<1<0<", "1", "[", "["});
  (void)library_through_passes();
  std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 4u);
  expect_circle(s[2], 0.25f);
  expect_circle(s[3], 0.25f - 0.05f * 2 / 2);
  EXPECT_EQ(console_count("Taper / Ft"), 1);
  place("5", "4", "1<1<2<0<");
  s = part();
  ASSERT_EQ(s.size(), 4u);
  expect_circle(s[3], 0.086f - 0.25f / 12);
}

TEST_F(PinDefinition, TheOutlinesHaveTheirEntityCountsWithAndWithoutCentreLines) {
  struct Case {
    const char* kind;
    const char* view;
    std::int32_t no_centre_lines;
    std::size_t entities;
  };
  const Case cases[] = {
      {"2", "2", 0, 11}, {"2", "1", 0, 9},  {"2", "1", 1, 9},  {"1", "2", 0, 17}, {"1", "2", 1, 15}, {"1", "1", 0, 7},
      {"1", "1", 1, 5},  {"3", "2", 0, 11}, {"3", "1", 0, 4},  {"4", "2", 0, 7},  {"5", "2", 0, 5},  {"5", "1", 0, 3},
      {"6", "2", 0, 19}, {"6", "1", 0, 7},  {"7", "2", 0, 12}, {"7", "1", 0, 5},
  };
  for (const Case& c : cases) {
    DELCOM.no_centre_lines = c.no_centre_lines;
    const std::string size = std::string(c.kind) == "4" ? "5" : "0.5";
    place("5", c.kind, std::string(c.view) + "<" + size + "<1<0<");
    EXPECT_EQ(part().size(), c.entities) << "kind " << c.kind << " view " << c.view << " " << c.no_centre_lines;
  }
}

TEST_F(PinDefinition, AClevisSideViewHangsFromItsHeadWithTheCrossHoleAboveItsEnd) {
  // 1/2 clevis: d 0.5, hole 0.156, head 0.62 x 0.156; L = 2.
  place("5", "1", "2<0.5<2<0<");
  const std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 17u);
  expect_line(s[0], -0.31f, 0, 0.31f, 0);
  expect_line(s[1], -0.4545454f * 0.62f, 0.156f, 0.4545454f * 0.62f, 0.156f);
  expect_line(s[7], -0.25f, 0, -0.25f, -1.95f);
  expect_line(s[9], -0.25f, -1.95f, -0.225f, -2);
  expect_line(s[13], -0.25f, -2 + 0.312f, 0.25f, -2 + 0.312f);
  expect_line(s[14], -0.25f, -2 + 0.156f, 0.25f, -2 + 0.156f);
  expect_line(s[15], -0.5f, -2 + 0.234f, 0.5f, -2 + 0.234f);
  expect_line(s[16], 0, 0.234f, 0, -2.25f);
  EXPECT_FLOAT_EQ(DELCOM.default_offset_y, 2 - 0.156f);
}

TEST_F(PinDefinition, TheDowelStandsAboveItsOriginAndTheOtherSideViewsHangBelow) {
  place("5", "3", "2<0.25<1.5<0<");
  std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 11u);
  expect_line(s[0], 0, -0.125f, 0, 1.625f);  // the axis, s/2 past each end
  expect_line(s[1], -0.09375f, 1.5f, 0.09375f, 1.5f);
  EXPECT_NEAR(s[9].x1, -0.09375f, EPS);  // the crowned corner's arc
  EXPECT_NEAR(s[9].y1, 1.46875f, EPS);
  EXPECT_NEAR(s[9].r, 0.03125f, EPS);
  const auto [lo, hi] = line_span({s.begin() + 1, s.end()});
  EXPECT_NEAR(lo, 0, EPS);
  EXPECT_NEAR(hi, 1.5f, EPS);
  EXPECT_FLOAT_EQ(DELCOM.default_offset_y, 1.5f);
  for (const char* kind : {"2", "5", "6", "7"}) {
    place("5", kind, "2<0.25<1.5<0<");
    const auto [low, high] = line_span(part());
    EXPECT_LT(low, -1.49f) << kind;
    EXPECT_LT(high, 0.7f) << kind;
    EXPECT_FLOAT_EQ(DELCOM.default_offset_y, 1.5f) << kind;
  }
}

TEST_F(PinDefinition, TheRoundPinIsDrawnFromItsSizeAndStacksByItsLength) {
  place("5", "5", "2<0.3<1.2<0<");
  std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 5u);
  expect_line(s[0], -0.15f, -1.2f, 0.15f, -1.2f);
  expect_line(s[3], 0.15f, 0, 0.15f, -1.2f);
  expect_line(s[4], 0, 0.15f, 0, -1.35f);
  EXPECT_FLOAT_EQ(DELCOM.default_offset_y, 1.2f);
  place("5", "5", "1<0.3<1.2<0<");
  s = part();
  ASSERT_EQ(s.size(), 3u);
  expect_circle(s[2], 0.15f);
  EXPECT_FLOAT_EQ(DELCOM.default_offset_y, 0);
}

}  // namespace
