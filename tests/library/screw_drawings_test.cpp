// The screw drawings as the definition calls them: the #10 round head's top
// and side views, the flat head's countersunk side view and its shorter
// shank, cross recesses cut back to a curved crown, the slot's sizes in a
// metric screw, the entity counts and the next part's offset of each head.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "library/drawings/screw_drawings.h"
#include "tests/library/part_drawing_fixture.h"

namespace {

// #10 (row 8): body 0.19, round head 0.359, pitch 0.022, thread length
// 2 x 0.19 + 0.25 = 0.63, driver 2; flat head 0.359, pan head height 0.11,
// fillister head 0.313 x 0.18.
constexpr std::array<float, 6> ROUND_10 = {0.19f, 0.359f, 0.022f, 0.63f, 2};
constexpr std::array<float, 6> FLAT_10 = {0.19f, 0.359f, 0.022f, 0.63f, 2};
constexpr std::array<float, 6> PAN_10 = {0.19f, 0.11f, 0.022f, 0.63f, 2};
constexpr std::array<float, 6> FILLISTER_10 = {0.19f, 0.313f, 0.18f, 0.022f, 0.63f, 2};

class ScrewDrawing : public PartDrawing {};

TEST_F(ScrewDrawing, ASlottedRoundHeadSeenFromAboveIsItsCentreLinesSlotAndHeadCircle) {
  const DrawnPart d = store_screw(ScrewHead::ROUND, 1, ROUND_10);
  const auto e = part(d);
  ASSERT_EQ(e.size(), 7u);
  EXPECT_EQ(d.m, 2);
  // Half-length 1.2 x (0.19 + 0.03) = 0.264.
  EXPECT_TRUE(line_is(e[0], -0.264f, 0, 0.264f, 0));
  EXPECT_TRUE(line_is(e[1], 0, -0.264f, 0, 0.264f));
  EXPECT_EQ(e[0].line_class, CLASS_CENTRELINE);
  // The slot 0.06 wide across 0.4 x 0.359 = 0.1436 each side.
  EXPECT_TRUE(line_is(e[2], -0.1436f, 0.03f, 0.1436f, 0.03f));
  EXPECT_TRUE(line_is(e[3], -0.1436f, -0.03f, 0.1436f, -0.03f));
  EXPECT_TRUE(line_is(e[4], -0.1436f, -0.03f, -0.1436f, 0.03f));
  EXPECT_TRUE(line_is(e[5], 0.1436f, -0.03f, 0.1436f, 0.03f));
  EXPECT_TRUE(is_circle(e[6], 0.1795f));
  for (std::size_t k = 2; k < e.size(); ++k) EXPECT_EQ(e[k].line_class, CLASS_HEAVY_OBJECT) << k;
  EXPECT_EQ(d.offset_x, 0.0f);
  EXPECT_EQ(d.offset_y, 0.0f);
}

TEST_F(ScrewDrawing, ASlottedRoundHeadSeenFromTheSideHasItsCrownBrokenOverTheSlot) {
  const DrawnPart d = store_screw(ScrewHead::ROUND, 2, ROUND_10);
  const auto e = part(d);
  ASSERT_GE(e.size(), 7u);
  EXPECT_EQ(d.m, 0);
  EXPECT_TRUE(line_is(e[0], -0.1795f, 0, 0.1795f, 0));
  // The axis from 0.75 A above to D/2 below the tip: 0.26925 and -1.095.
  EXPECT_TRUE(line_is(e[1], 0, 0.26925f, 0, -1.095f));
  // The crown about y0 - 0.08 A = -0.02872; the slot's half angle
  // asin(0.03 / 0.1795) = 9.621 degrees.
  EXPECT_TRUE(arc_is(e[2], 0, -0.02872f, 0.1795f, 10.0f, 80.379f));
  EXPECT_TRUE(arc_is(e[3], 0, -0.02872f, 0.1795f, 99.621f, 170.0f));
  // The slot 0.09 deep below the crown's top, 0.1795 - 0.02872 = 0.15078.
  EXPECT_TRUE(line_is(e[4], -0.03f, 0.06078f, 0.03f, 0.06078f));
  EXPECT_TRUE(line_is(e[5], -0.0288f, 0.15078f, -0.0288f, 0.06078f));
  EXPECT_TRUE(line_is(e[6], 0.0288f, 0.15078f, 0.0288f, 0.06078f));
  EXPECT_NEAR(d.offset_y, 0.022f - 1.0f, EPS);
}

TEST_F(ScrewDrawing, ASlottedFlatHeadFromAboveWithoutCentreLinesHasItsSlotAndTwoOutlineArcs) {
  DELCOM.no_centre_lines = 1;
  const DrawnPart d = store_screw(ScrewHead::FLAT, 1, FLAT_10);
  const auto e = part(d);
  ASSERT_EQ(e.size(), 6u);
  EXPECT_EQ(d.m, 0);
  EXPECT_TRUE(line_is(e[0], -0.1795f, 0.03f, 0.1795f, 0.03f));
  EXPECT_EQ(e[0].line_class, CLASS_HEAVY_OBJECT);
  EXPECT_TRUE(arc_is(e[4], 0, 0, 0.1795f, 9.621f, 170.379f));
  EXPECT_TRUE(arc_is(e[5], 0, 0, 0.1795f, 189.621f, 350.379f));
}

TEST_F(ScrewDrawing, AQuarterInchFlatHeadSinksItsConeIntoTheLengthAndEndsAtTheLength) {
  // 1/4: body 0.25, head 0.477, pitch 0.03; the cone 0.86 x (0.2385 - 0.125)
  // = 0.09761 high.
  const std::array<float, 6> flat = {0.25f, 0.477f, 0.03f, 0.75f, 3};
  const DrawnPart d = store_screw(ScrewHead::FLAT, 2, flat);
  const auto e = part(d);
  ASSERT_GE(e.size(), 9u);
  EXPECT_TRUE(line_is(e[0], -0.2385f, 0, -0.03f, 0));  // the top face, broken over the slot
  EXPECT_TRUE(line_is(e[5], -0.2385f, 0, -0.125f, -0.09761f));
  EXPECT_TRUE(line_is(e[6], 0.2385f, 0, 0.125f, -0.09761f));
  EXPECT_TRUE(line_is(e[7], -0.125f, -0.09761f, 0.125f, -0.09761f));
  EXPECT_TRUE(line_is(e[8], 0, -1.125f, 0, 0.125f));
  // The shank hangs from the cone down to y0 - L: its lowest point.
  float lowest = 0;
  for (std::size_t k = 9; k < e.size(); ++k) lowest = std::min({lowest, start_of(e[k]).second, end_of(e[k]).second});
  EXPECT_NEAR(lowest, -1.0f, EPS);
  EXPECT_FLOAT_EQ(DELCOM.length, 1.0f);
  EXPECT_NEAR(d.offset_x, 0.0f, EPS);
  EXPECT_NEAR(d.offset_y, -0.87239f, EPS);
}

TEST_F(ScrewDrawing, SideViewsLeaveThePitchLessTheLengthAsOffsetAndTopViewsNone) {
  struct Case {
    ScrewHead head;
    std::array<float, 6> record;
  };
  const Case cases[] = {{ScrewHead::ROUND, ROUND_10}, {ScrewHead::PAN, PAN_10}, {ScrewHead::FILLISTER, FILLISTER_10}};
  for (const Case& c : cases) {
    for (const std::int32_t view : {1, 2}) {
      const DrawnPart d = store_screw(c.head, view, c.record);
      EXPECT_NEAR(d.offset_x, 0.0f, EPS);
      EXPECT_NEAR(d.offset_y, view == 2 ? 0.022f - 1.0f : 0.0f, EPS) << static_cast<int>(c.head) << " " << view;
    }
  }
}

// The first points of a side view's four upper recess lines lie on the
// crown arc.
TEST_F(ScrewDrawing, ACrossRecessIsCutBackToTheCurvedCrownOfRoundAndFillisterHeads) {
  SYSMOD.library_head_slot = 1;
  struct Case {
    ScrewHead head;
    std::array<float, 6> record;
    std::size_t crown;  // list index of the crown arc
    float cy, r;  // its centre's y and radius
  };
  // Round: about y0 - 0.08 x 0.359, r 0.1795; fillister: about y0 + 0.18 -
  // 0.313 = -0.133, r 0.313.
  const Case cases[] = {{ScrewHead::ROUND, ROUND_10, 2, -0.02872f, 0.1795f},
                        {ScrewHead::FILLISTER, FILLISTER_10, 3, -0.133f, 0.313f}};
  for (const Case& c : cases) {
    const DrawnPart d = store_screw(c.head, 2, c.record);
    const auto e = part(d);
    ASSERT_GE(e.size(), c.crown + 9) << static_cast<int>(c.head);
    EXPECT_EQ(e[c.crown].type, TYPE_ARC);
    EXPECT_NEAR(e[c.crown].reals[3] - Y0, c.cy, EPS);
    EXPECT_NEAR(e[c.crown].reals[5], c.r, EPS);
    for (std::size_t k = c.crown + 1; k <= c.crown + 4; ++k) {
      const auto [x, y] = start_of(e[k]);
      EXPECT_NEAR(std::hypot(x, y - c.cy), c.r, EPS) << static_cast<int>(c.head) << " line " << k;
      EXPECT_GT(y, c.cy) << "the upper meeting";
      EXPECT_EQ(e[k].line_class, CLASS_LIGHT_DASH);
    }
  }
}

TEST_F(ScrewDrawing, AMetricScrewsSlotIsSizedInMillimetres) {
  SYSMOD.library_metric = 1;
  // M6 pan head: body 6, head height 3.6, pitch 1; the slot 0.06 inch =
  // 1.524 mm wide and deep.
  const std::array<float, 6> pan = {6, 3.6f, 1, 12.25f, 2};
  const auto top = part(store_screw(ScrewHead::PAN, 1, pan));
  ASSERT_EQ(top.size(), 5u);
  EXPECT_TRUE(line_is(top[2], -6, 0.762f, 6, 0.762f));
  EXPECT_TRUE(line_is(top[3], -6, -0.762f, 6, -0.762f));
  EXPECT_TRUE(is_circle(top[4], 6));
  DELCOM.length = 20;
  const auto side = part(store_screw(ScrewHead::PAN, 2, pan));
  ASSERT_GE(side.size(), 10u);
  // Underside, the top in two pieces, the corners and sides, then the slot.
  EXPECT_TRUE(line_is(side[1], -3.96f, 3.6f, -0.762f, 3.6f));
  EXPECT_TRUE(line_is(side[7], -0.762f, 2.076f, 0.762f, 2.076f));
  EXPECT_FLOAT_EQ(smallest_slotted_head(ScrewHead::ROUND, 1), 1.524f);
  EXPECT_FLOAT_EQ(smallest_slotted_head(ScrewHead::FILLISTER, 0), 0.03f);
  EXPECT_EQ(smallest_slotted_head(ScrewHead::PAN, 0), 0.0f);
}

TEST_F(ScrewDrawing, AHiddenHeadIsDrawnInHeavyDashlinesAndItsCentreLinesStay) {
  SYSMOD.library_visibility = 2;
  const auto e = part(store_screw(ScrewHead::ROUND, 1, ROUND_10));
  ASSERT_EQ(e.size(), 7u);
  EXPECT_EQ(e[0].line_class, CLASS_CENTRELINE);
  EXPECT_EQ(e[1].line_class, CLASS_CENTRELINE);
  for (std::size_t k = 2; k < e.size(); ++k) EXPECT_EQ(e[k].line_class, CLASS_HEAVY_DASH) << k;
}

}  // namespace
