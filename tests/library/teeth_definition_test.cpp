// Sprockets and spur gears: the tooth forms against worked examples, the
// size index and odontograph rows, the definition's checks from the
// console, the teeth turned about the centre and the part handed to the
// display in batches.
#include <gtest/gtest.h>

#include <cmath>

#include "library/drawings/teeth_drawings.h"
#include "tests/library/small_part_fixture.h"

namespace {

constexpr float EPS = 1e-5f;
constexpr float DEGREES = 57.29578f;

void expect_point(const float p[2], float x, float y, const char* what) {
  EXPECT_NEAR(p[0], x, EPS) << what;
  EXPECT_NEAR(p[1], y, EPS) << what;
}

void expect_span(const ToothEntity& e, float from, float to, const char* what) {
  EXPECT_TRUE(e.arc) << what;
  EXPECT_NEAR(e.a0 * DEGREES, from, 5e-4f) << what;
  EXPECT_NEAR(e.a1 * DEGREES, to, 5e-4f) << what;
}

class TeethGeometry : public LibraryFixture {};

TEST_F(TeethGeometry, AChain80SprocketOfTwentyTeethHasTheWorkedToothForm) {
  ASSERT_EQ(chain_size(10).pitch, 1.0f);
  const SprocketTooth t = sprocket_tooth(1.0f, 0.625f, 20);
  EXPECT_NEAR(t.pitch_radius, 3.19623f, EPS);
  EXPECT_NEAR(t.seat_radius, 0.315562f, EPS);
  EXPECT_NEAR(t.topping_radius, 0.516688f, EPS);
  EXPECT_NEAR(t.h, 0.35545f, EPS);
  EXPECT_NEAR(t.tip_radius, 3.51535f, EPS);
  EXPECT_NEAR(t.working_radius, 0.817125f, EPS);
  expect_point(t.a, 3.15688f, 0.5f, "a");
  expect_point(t.b, 3.15688f, -0.375f, "b");
  expect_point(t.c, 3.39928f, 0.93731f, "c");
  expect_point(t.x, 3.00351f, 0.22332f, "x");
  expect_point(t.y, 3.25079f, 0.13344f, "y");
  expect_span(t.entities[0], 189, 241, "seating arc");
  expect_span(t.entities[1], 180 - 9 - 52, 171, "its mirror");
  expect_span(t.entities[2], 46.291f, 79.535f, "topping arc");
  expect_span(t.entities[4], 241, 259.535f, "working arc");
  EXPECT_NEAR(t.entities[5].cy, -0.93731f, EPS);
}

TEST_F(TeethGeometry, ADiametralPitch10GearOfTwentyTeethHasTheWorkedToothForm) {
  const GearTooth g = spur_gear_tooth(10, 20, 14);
  EXPECT_NEAR(g.tip_radius, 1.1f, EPS);
  EXPECT_NEAR(g.root_radius, 0.8843f, EPS);
  EXPECT_NEAR(g.base_radius, 0.96667f, EPS);
  expect_point(g.p, 0.99691f, 0.07854f, "p");
  expect_point(g.flank_centre, 0.96073f, -0.10696f, "cfl");
  expect_point(g.q, 0.96318f, 0.08202f, "q");
  expect_point(g.face_centre, 0.93444f, -0.24753f, "cf");
  expect_point(g.t, 1.1f, 0.04024f, "t");
  expect_point(g.r1, 0.88049f, 0.08202f, "r1");
  ASSERT_EQ(g.count, 9);
  expect_span(g.entities[0], 60.087f, 79.154f, "face arc");
  expect_span(g.entities[2], 78.964f, 89.257f, "flank arc");
  expect_span(g.entities[4], 5.322f, 9, "root arc");
  expect_span(g.entities[5], 351, 360 - 5.322f, "its mirror");
  const ToothEntity& land = g.entities[8];
  EXPECT_FALSE(land.arc);
  EXPECT_NEAR(land.x1, 1.1f, EPS);
  EXPECT_NEAR(land.y1, -0.04024f, EPS);
  EXPECT_NEAR(land.y2, 0.04024f, EPS);
}

TEST_F(TeethGeometry, ThirtySevenTeethPutFaceAndFlankOnOneCircle) {
  const GearTooth g = spur_gear_tooth(10, 37, odontograph_row(37));
  EXPECT_NEAR(g.entities[0].cx, g.entities[2].cx, EPS);
  EXPECT_NEAR(g.entities[0].cy, g.entities[2].cy, EPS);
  EXPECT_NEAR(g.entities[0].r, g.entities[2].r, EPS);
  // The two arcs meet at p: the face ends where the flank begins.
  EXPECT_NEAR(g.entities[0].a1, g.entities[2].a0, 1e-4f);
}

TEST_F(TeethGeometry, FromSeventyTeethTheBaseCircleIsTheRootAndATeethHasSevenEntities) {
  const GearTooth big = spur_gear_tooth(2, 300, 39);
  EXPECT_NEAR(big.base_radius, 74.4215f, 1e-4f);
  EXPECT_EQ(big.base_radius, big.root_radius);
  EXPECT_EQ(big.count, 7);
  EXPECT_FALSE(big.entities[6].arc);  // the top land follows the root arcs
  EXPECT_EQ(spur_gear_tooth(2, 69, odontograph_row(69)).count, 9);
  EXPECT_EQ(spur_gear_tooth(2, 70, odontograph_row(70)).count, 7);
}

TEST(TeethTables, ChainNumbersAndToothCountsGiveTheirRows) {
  struct Case {
    std::int32_t chain, index;
  };
  for (const Case& c : {Case{25, 3}, Case{52, 7}, Case{40, 6}, Case{80, 10}, Case{200, 16}, Case{30, 0}, Case{45, 0}})
    EXPECT_EQ(sprocket_index(c.chain), c.index) << c.chain;
  struct Rows {
    std::int32_t teeth, row;
  };
  for (const Rows& r : {Rows{10, 4}, Rows{20, 14}, Rows{36, 30}, Rows{37, 31}, Rows{40, 31}, Rows{41, 32},
                        Rows{180, 38}, Rows{181, 39}, Rows{300, 39}, Rows{9, 0}, Rows{361, 0}})
    EXPECT_EQ(odontograph_row(r.teeth), r.row) << r.teeth;
  EXPECT_EQ(odontograph_first_teeth(31), 37);
  EXPECT_EQ(odontograph_first_teeth(14), 20);
}

// ---- From the console ----

class TeethDefinition : public SmallPartFixture {
 protected:
  // The top land of tooth k of a gear: the middle of its line, as an angle
  // about the origin in degrees.
  float land_angle(const std::vector<Shape>& s, std::size_t k) {
    const Shape& land = s[9 * k + 8];
    return std::atan2((land.y1 + land.y2) / 2, (land.x1 + land.x2) / 2) * DEGREES;
  }
};

TEST_F(TeethDefinition, TheChecksRefuseChainsTeethAndTeethToDraw) {
  const std::string SIZE = "Available In The Size Indicated", ZERO = "Has Been Entered";
  const std::string TEETH = "Error In Number Of Teeth";
  struct Case {
    const char* kind;
    const char* values;
    const std::string& text;
  };
  const Case cases[] = {
      {"1", "20<20<0<5<", SIZE},  {"1", "80<0<0<5<", ZERO},    {"1", "80<5<0<5<", TEETH}, {"1", "80<301<0<5<", TEETH},
      {"1", "80<20<0<0<", ZERO},  {"1", "80<20<0<21<", TEETH}, {"2", "1<20<0<5<", SIZE},  {"2", "49<20<0<5<", SIZE},
      {"2", "10<10<0<5<", TEETH}, {"2", "10<301<0<5<", TEETH}, {"2", "10<20<0<0<", ZERO}, {"2", "10<20<0<21<", TEETH},
  };
  for (const Case& c : cases) expect_refused_part("0", c.kind, c.values, c.text);
}

TEST_F(TeethDefinition, ChainThirtyIsNoStandardSizeAndGoesBackToTheKindMenu) {
  // The form once: after the message "[" leaves the kind menu, not the form.
  const std::int32_t forms = console_count("Chain Size");
  type_lines({"0", "1", "30<20<0<5<<", "<", "[", "["});
  (void)library_through_passes();
  EXPECT_EQ(console_count("A Standard Size"), 1);
  EXPECT_EQ(console_count("Chain Size"), forms + 1);
  EXPECT_EQ(DELCOM.last_part_count, 0);
}

TEST_F(TeethDefinition, AChain52SprocketIsDrawnWithItsOwnSize) {
  place("0", "1", "52<20<0<20<");
  const std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 120u);
  // Pitch 0.625, roller 0.4: the seat about the roller centre
  // Rp (cos 9, sin 9), Rp = 0.625 / (2 sin 9) = 1.997642, of radius
  // (1.005 x 0.4 + 0.003) / 2.
  EXPECT_NEAR(s[0].x1, 1.973047f, EPS);
  EXPECT_NEAR(s[0].y1, 0.3125f, EPS);
  EXPECT_NEAR(s[0].r, 0.2025f, EPS);
}

TEST_F(TeethDefinition, FiveOfTwentyGearTeethAtNinetyDegreesStandEighteenDegreesApart) {
  place("0", "2", "10<20<90<5<");
  const std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 45u);
  for (std::size_t k = 0; k < 5; ++k) EXPECT_NEAR(land_angle(s, k), 90 + 18.0f * k, 1e-3f) << k;
  // Tooth 0 stands on the y axis: its top land at y = Ro.
  EXPECT_NEAR((s[8].y1 + s[8].y2) / 2, 1.1f, EPS);
}

TEST_F(TeethDefinition, TeethSizesAreInchesInAMetricDrawingWhateverTheLibrarySizes) {
  CMDSTA.metric_units = 1;
  SYSMOD.library_metric = 1;
  place("0", "2", "10<20<0<1<");
  const std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 9u);
  EXPECT_NEAR(s[8].x1, 1.1f * 25.4f, 1e-3f);
  EXPECT_EQ(SYSMOD.library_metric, 1);
}

TEST_F(TeethDefinition, APartIsHandedToTheDisplayInBatchesOf256) {
  place("0", "1", "80<43<0<43<");
  EXPECT_EQ(DELCOM.last_part_count, 258);
  EXPECT_EQ(batches, (std::vector<std::int32_t>{256, 2}));
  batches.clear();
  type_lines({"0", "1", "80<43<0<43<<", "y", "2", "2<1<0<", "1", "[", "["});
  (void)library_through_passes();
  EXPECT_EQ(DELCOM.last_part_count, 259);
  EXPECT_EQ(batches, (std::vector<std::int32_t>{256, 3}));
  batches.clear();
  // 300 teeth at pitch 2: seven entities a tooth, 2100 in nine batches.
  place("0", "2", "2<300<0<300<");
  EXPECT_EQ(DELCOM.last_part_count, 2100);
  ASSERT_EQ(batches.size(), 9u);
  EXPECT_EQ(batches.back(), 2100 - 8 * 256);
}

TEST_F(TeethDefinition, RepeatDrawsTheSameGearAgainAtANewOrigin) {
  type_lines({"0", "2", "10<37<0<2<<", "n", "2", "2<1<0<", "2", "2", "5<1<0<", "1", "[", "["});
  (void)library_through_passes();
  const std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 18u);
  // The root arc about the second origin (5, 1), of radius (37 - 2.314) / 20;
  // the face of row 31 of radius 4.20 / 10.
  EXPECT_NEAR(s[4].x1, 3, EPS);
  EXPECT_NEAR(s[4].y1, 0, EPS);
  EXPECT_NEAR(s[4].r, 1.7343f, EPS);
  EXPECT_NEAR(s[0].r, 0.42f, EPS);
}

}  // namespace

namespace {

TEST_F(TeethDefinition, ARepeatAfterARotateStartsAtTheRotateAngle) {
  // One tooth at (2, 1), turned by Rotate to 30 degrees, then repeated at (5, 1).
  type_lines({"0", "2", "10<20<0<1<<", "n", "2", "2<1<0<", "4", "30<", "2", "2", "5<1<0<", "1", "[", "["});
  (void)library_through_passes();
  const std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 9u);
  const Shape& land = s[8];
  const float angle = std::atan2((land.y1 + land.y2) / 2, (land.x1 + land.x2) / 2 - 3) * DEGREES;
  EXPECT_NEAR(angle, 30, 1e-3f);
}

}  // namespace
