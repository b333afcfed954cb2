// The nut drawings as the definition calls them: the 1/4 hex nut's
// hand-worked side view, the entity counts of every kind's top view with
// and without centre lines, the hole lines of each thread form, the line
// classes under the hidden visibilities, and what each kind adds (the
// flange's corner edges and its centre lines kept upright when turned, the
// slotted nut's slots on the flats, the acorn's drill point, the wing nut's
// hub joined to its wings, the square's width, the press-in nut's shank and
// offsets).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "library/core/part_placement.h"
#include "library/drawings/nut_drawings.h"
#include "tests/library/part_drawing_fixture.h"

namespace {

using Record = std::array<float, NUT_RECORD_SIZE>;

// The 1/4 rows: nut size 0.25, hex size 0.437, hex height 0.225, pitch 0.03.
constexpr Record HEX_14 = {0.25f, 0.437f, 0.225f, 0.03f};
constexpr Record LOCK_14 = {0.25f, 0.225f, 0.437f, 0.32f, 0.03f, 0.437f};
constexpr Record FLANGE_14 = {0.25f, 0.437f, 0.19f, 0.03f};
constexpr Record SLOTTED_14 = {0.25f, 0.437f, 0.225f, 0.03f, 0.07f, 0.12f};
constexpr Record ACORN_14 = {0.25f, 0.437f, 0.225f, 0.03f, 0.2925f, 0.219375f};
constexpr Record WING_14 = {1.1f, 0.25f, 0.57f, 0.45f, 0.22f, 0.03f};
constexpr Record SQUARE_14 = {0.25f, 0.43f, 0.218f, 0.03f};
constexpr Record PRESS_IN_14 = {0.25f, 0.44f, 0.17f, 0.344f, 0.054f, 0.03f};

class NutDrawing : public PartDrawing {};

TEST_F(NutDrawing, AQuarterInchHexNutSeenFromTheSideHasItsCornersFacesAndChamfersWhereWorked) {
  const DrawnPart d = store_nut(NutKind::HEX, 2, HEX_14);
  const auto e = part(d);
  // Six lines, the centre line, six arcs, four hole lines (simplified).
  ASSERT_EQ(e.size(), 17u);
  // A = 0.437 / 0.866 = 0.50462, c = A x 0.134 / 4 = 0.016905.
  EXPECT_TRUE(line_is(e[0], -0.18923f, 0, 0.18923f, 0));
  const float corners[4] = {-0.25231f, -0.12615f, 0.12615f, 0.25231f};
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(line_is(e[1 + k], corners[k], 0.016905f, corners[k], 0.208095f)) << k;
  EXPECT_TRUE(line_is(e[5], -0.18923f, 0.225f, 0.18923f, 0.225f));
  EXPECT_TRUE(line_is(e[6], 0, 0.255f, 0, -0.03f));
  EXPECT_EQ(e[6].line_class, CLASS_CENTRELINE);
  // The chamfer arcs: about the top face's ends and middle, and the
  // bearing face's.
  EXPECT_TRUE(arc_is(e[7], -0.18923f, 0.225f - 0.126155f, 0.126155f, 60, 120));
  EXPECT_TRUE(arc_is(e[8], 0, 0.225f - 0.50462f, 0.50462f, 75.52f, 104.48f));
  EXPECT_TRUE(arc_is(e[12], 0.18923f, 0.126155f, 0.126155f, 240, 300));
  // The hole through the whole height.
  EXPECT_TRUE(line_is(e[13], -0.125f, 0, -0.125f, 0.225f));
  EXPECT_NEAR(d.offset_y, 0.225f, EPS);
  EXPECT_EQ(d.m, 0);
}

TEST_F(NutDrawing, AHexNutSeenFromAboveIsItsHexagonChamferCircleAndThreadCircles) {
  const DrawnPart d = store_nut(NutKind::HEX, 1, HEX_14);
  const auto e = part(d);
  ASSERT_EQ(e.size(), 11u);
  EXPECT_EQ(d.m, 2);
  EXPECT_TRUE(line_is(e[0], -0.378464f, 0, 0.378464f, 0));  // 0.75 A
  EXPECT_TRUE(line_is(e[2], -0.126155f, -0.2185f, 0.126155f, -0.2185f));  // the bottom flat
  EXPECT_TRUE(is_circle(e[8], 0.2185f));
  EXPECT_TRUE(is_circle(e[9], 0.125f));
  EXPECT_EQ(e[9].line_class, CLASS_LIGHT_DASH);
  EXPECT_TRUE(is_circle(e[10], 0.095f));
  EXPECT_EQ(e[10].line_class, CLASS_HEAVY_OBJECT);
  EXPECT_EQ(d.offset_x, 0.0f);
  EXPECT_EQ(d.offset_y, 0.0f);
}

TEST_F(NutDrawing, EachKindsTopViewHoldsItsEntitiesWithAndWithoutCentreLines) {
  struct Case {
    NutKind kind;
    Record record;
    std::size_t with, without;
  };
  const Case cases[] = {
      {NutKind::HEX, HEX_14, 11, 9},
      {NutKind::JAM, HEX_14, 11, 9},
      {NutKind::ELASTIC_LOCK, LOCK_14, 12, 10},
      {NutKind::FLANGE, FLANGE_14, 11, 9},
      {NutKind::SLOTTED_HEX, SLOTTED_14, 23, 21},
      {NutKind::ACORN, ACORN_14, 11, 9},
      {NutKind::WING, WING_14, 15, 13},
      {NutKind::SQUARE, SQUARE_14, 9, 7},
      {NutKind::PRESS_IN, PRESS_IN_14, 6, 4},
  };
  for (const Case& c : cases) {
    for (const std::int32_t off : {0, 1}) {
      DELCOM.no_centre_lines = off;
      const DrawnPart d = store_nut(c.kind, 1, c.record);
      EXPECT_EQ(static_cast<std::size_t>(d.n), off ? c.without : c.with) << static_cast<int>(c.kind) << " " << off;
      // The press-in nut keeps its first two entries unturned either way.
      const std::int32_t m = c.kind == NutKind::PRESS_IN ? 2 : (off ? 0 : 2);
      EXPECT_EQ(d.m, m) << static_cast<int>(c.kind);
    }
  }
}

TEST_F(NutDrawing, TheHoleFollowsTheThreadForm) {
  struct Case {
    std::int32_t form;
    std::size_t entities;
  };
  // Simplified: the major and minor sides; schematic: 3 pairs of the 0.03
  // pitch in 0.225 and the sides.
  const Case cases[] = {{0, 13}, {1, 17}, {2, 13 + 6 + 2}};
  for (const Case& c : cases) {
    SYSMOD.library_thread_form = c.form;
    EXPECT_EQ(static_cast<std::size_t>(store_nut(NutKind::HEX, 2, HEX_14).n), c.entities) << c.form;
  }
}

TEST_F(NutDrawing, UnderAHiddenHeadAndBodyAllButTheThreadCircleAndCentreLinesAreHeavyDashlines) {
  SYSMOD.library_visibility = 2;
  for (const std::int32_t view : {1, 2}) {
    const auto e = part(store_nut(NutKind::HEX, view, HEX_14));
    for (std::size_t k = 0; k < e.size(); ++k) {
      const bool centre_line = view == 1 ? k < 2 : k == 6;
      const bool thread_circle = view == 1 && k == 9;
      const std::int32_t want = centre_line ? CLASS_CENTRELINE : thread_circle ? CLASS_LIGHT_DASH : CLASS_HEAVY_DASH;
      EXPECT_EQ(e[k].line_class, want) << view << " " << k;
    }
  }
}

TEST_F(NutDrawing, AJamNutIsTheHexNutWithItsOwnHeight) {
  const Record jam = {0.25f, 0.437f, 0.155f, 0.03f};
  const auto e = part(store_nut(NutKind::JAM, 2, jam));
  ASSERT_EQ(e.size(), 17u);
  EXPECT_TRUE(line_is(e[5], -0.18923f, 0.155f, 0.18923f, 0.155f));
}

TEST_F(NutDrawing, AnElasticLockNutsCollarIsThePlainNutsWidthWithRoundedCorners) {
  const auto e = part(store_nut(NutKind::ELASTIC_LOCK, 2, LOCK_14));
  ASSERT_GE(e.size(), 19u);
  // r = (0.32 - 0.225) / 2 = 0.0475; e = 0.437 / 2 = 0.2185.
  EXPECT_TRUE(line_is(e[6], -0.171f, 0.32f, 0.171f, 0.32f));
  EXPECT_TRUE(line_is(e[7], -0.2185f, 0.225f, -0.2185f, 0.2725f));
  EXPECT_TRUE(arc_is(e[10], -0.171f, 0.2725f, 0.0475f, 90, 180));
  EXPECT_TRUE(arc_is(e[11], 0.171f, 0.2725f, 0.0475f, 0, 90));
}

TEST_F(NutDrawing, AFlangeNutsCornerEdgesStartUpTheConeAndItsCentreLinesStayUprightWhenTurned) {
  const auto side = part(store_nut(NutKind::FLANGE, 2, FLANGE_14));
  ASSERT_GE(side.size(), 18u);
  // From 0.2 T = 0.038 up to T - c = 0.19 - 0.016905.
  const float corners[4] = {-0.25231f, -0.12615f, 0.12615f, 0.25231f};
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(line_is(side[4 + k], corners[k], 0.038f, corners[k], 0.173095f)) << k;
  EXPECT_TRUE(line_is(side[0], -0.25f, 0, 0.25f, 0));  // the flange, 2 D across

  DrawnPart d = store_nut(NutKind::FLANGE, 1, FLANGE_14);
  ASSERT_EQ(d.m, 2);
  EXPECT_EQ(part(d)[2].line_class, CLASS_HEAVY_OBJECT);  // the hexagon
  DELCOM.place_angle = 30;
  DELCOM.part_scale = 1;
  finish_part_placement(d.n, d.m);
  const auto e = part({11, 0, 0, 0});
  EXPECT_TRUE(line_is(e[0], -0.3f, 0, 0.3f, 0));
  EXPECT_TRUE(line_is(e[1], 0, -0.3f, 0, 0.3f));
  // The bottom flat turned by 30 degrees about the origin.
  const auto [x1, y1] = start_of(e[2]);
  const auto [x2, y2] = end_of(e[2]);
  EXPECT_NEAR(std::atan2(y2 - y1, x2 - x1) * 57.29578f, 30.0f, 1e-3f);
}

TEST_F(NutDrawing, ASlottedHexNutsSlotEdgesEachStartOnAFlat) {
  const auto e = part(store_nut(NutKind::SLOTTED_HEX, 1, SLOTTED_14));
  ASSERT_EQ(e.size(), 23u);
  // The flats lie 0.866 A / 2 = 0.2185 from the axis, their normals at 30,
  // 90 and 150 degrees.
  for (std::size_t k = 8; k < 20; ++k) {
    const auto [x, y] = start_of(e[k]);
    float reach = 0;
    for (const float a : {30.0f, 90.0f, 150.0f}) {
      const float r = a / 57.29578f;
      reach = std::max(reach, std::fabs(x * std::cos(r) + y * std::sin(r)));
    }
    EXPECT_NEAR(reach, 0.2185f, EPS) << k;
  }
  // The first slot across the flats parallel to the x axis, its edges 0.035
  // from the axis, stopping at r - 1.05 s tan(asin(s / r)) with r = 0.095:
  // 0.095 - 1.05 x 0.035 x 0.396297 = 0.080436.
  EXPECT_TRUE(line_is(e[8], -0.035f, -0.2185f, -0.035f, -0.080436f));
}

TEST_F(NutDrawing, AnAcornNutsHoleAndDrillPointFollowTheThreadFormAndVisibility) {
  SYSMOD.library_thread_form = 0;
  EXPECT_EQ(store_nut(NutKind::ACORN, 2, ACORN_14).n, 14);  // six lines, centre line, six arcs, dome
  SYSMOD.library_thread_form = 1;
  auto e = part(store_nut(NutKind::ACORN, 2, ACORN_14));
  ASSERT_EQ(e.size(), 24u);
  EXPECT_EQ(e[13].type, TYPE_CONIC);
  for (std::size_t k = 18; k < 24; ++k) EXPECT_EQ(e[k].line_class, CLASS_LIGHT_OBJECT) << k;
  // The hole's bottom at Hd = 0.219375, the point's tip 2 P + 0.577 D / 2
  // above it.
  EXPECT_TRUE(line_is(e[21], -0.125f, 0.219375f, 0.125f, 0.219375f));
  EXPECT_TRUE(line_is(e[18], -0.095f, 0.279375f, 0, 0.35150f));

  SYSMOD.library_thread_form = 3;
  SYSMOD.library_visibility = 1;
  e = part(store_nut(NutKind::ACORN, 2, ACORN_14));
  ASSERT_GE(e.size(), 20u);
  const std::size_t last = e.size() - 1;
  // Shortened by 0.866 P / 2 = 0.01299 at its right end only.
  EXPECT_TRUE(line_is(e[last - 2], -0.125f, 0.219375f, 0.11201f, 0.219375f));
  for (std::size_t k = last - 5; k <= last; ++k) EXPECT_EQ(e[k].line_class, CLASS_LIGHT_DASH) << k;
}

TEST_F(NutDrawing, AWingNutsHubArcsMeetItsWingEdges) {
  const auto e = part(store_nut(NutKind::WING, 1, WING_14));
  ASSERT_EQ(e.size(), 15u);
  // t = 0.1667 x 0.57 = 0.095019, half the wing's thickness.
  const auto arc_end = [](const Entity& a, int end) {
    const float t = a.reals[end];
    return std::pair<float, float>{a.reals[2] - X0 + a.reals[5] * std::cos(t),
                                   a.reals[3] - Y0 + a.reals[5] * std::sin(t)};
  };
  const auto same = [](std::pair<float, float> p, std::pair<float, float> q) {
    return std::fabs(p.first - q.first) <= EPS && std::fabs(p.second - q.second) <= EPS;
  };
  EXPECT_NEAR(arc_end(e[6], 0).second, 0.095019f, EPS);
  EXPECT_TRUE(same(arc_end(e[6], 0), start_of(e[5])));
  EXPECT_TRUE(same(arc_end(e[6], 1), start_of(e[3])));
  EXPECT_TRUE(same(arc_end(e[7], 0), start_of(e[2])));
  EXPECT_TRUE(same(arc_end(e[7], 1), start_of(e[4])));
  EXPECT_TRUE(line_is(e[2], start_of(e[2]).first, -0.095019f, -0.454981f, -0.095019f));
}

TEST_F(NutDrawing, ASquareNutsSideViewIsItsWidthAcrossCorners) {
  const auto e = part(store_nut(NutKind::SQUARE, 2, SQUARE_14));
  ASSERT_GE(e.size(), 8u);
  // 0.43 / 0.707 = 0.608204 across the corners.
  EXPECT_TRUE(line_is(e[0], -0.304102f, 0, 0.304102f, 0));
}

TEST_F(NutDrawing, APressInNutsShankGoesDownIntoTheSheetUnlessOnlyTheHeadIsShown) {
  DrawnPart top = store_nut(NutKind::PRESS_IN, 1, PRESS_IN_14);
  EXPECT_NEAR(top.offset_y, -0.17f, EPS);
  const DrawnPart d = store_nut(NutKind::PRESS_IN, 2, PRESS_IN_14);
  EXPECT_NEAR(d.offset_y, 0.17f, EPS);
  auto e = part(d);
  // The centre line, six head lines, six shank lines, four hole lines from
  // the shank's end up through the head.
  ASSERT_EQ(e.size(), 17u);
  EXPECT_TRUE(line_is(e[7], -0.172f, 0, -0.172f, -0.0162f));
  EXPECT_TRUE(line_is(e[13], -0.125f, -0.054f, -0.125f, 0.17f));
  SYSMOD.library_visibility = 3;
  e = part(store_nut(NutKind::PRESS_IN, 2, PRESS_IN_14));
  ASSERT_EQ(e.size(), 11u);
  EXPECT_TRUE(line_is(e[7], -0.125f, 0, -0.125f, 0.17f));
}

}  // namespace
