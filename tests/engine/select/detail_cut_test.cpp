// The cut by a circle of the detail magnification: the segment and arc
// geometry against the detail circle, which entities are taken, and the
// magnified copies they give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_layouts.h"
#include "engine/select/detail_cut.h"
#include "engine/select/select_commands.h"
#include "engine/store/entity_read.h"
#include "tests/engine/select/select_fixture.h"

namespace {

constexpr float TWO_PI = 6.2831853f;

// Detail circle about (5, 0) of radius 2; magnified circle about (20, 20)
// of radius 4 at depth 0: k = 2.
constexpr float CIRCLE[8] = {5, 0, 0, 2, 20, 20, 0, 4};
const DetailCircles C = DetailCircles::from_record(CIRCLE);

TEST(DetailCircleGeometry, SegmentsGiveTheirPartInsideTheCircle) {
  struct Case {
    const char* name;
    float x1, y1, x2, y2;
    bool taken;
    float want[4];
  };
  const Case cases[] = {
      {"through the circle: the chord", 0, 0, 10, 0, true, {3, 0, 7, 0}},
      {"the same line drawn backwards", 10, 0, 0, 0, true, {3, 0, 7, 0}},
      {"ending inside: from the crossing to the end", 0, 0, 5, 0, true, {3, 0, 5, 0}},
      {"vertical through the centre", 5, -9, 5, 9, true, {5, -2, 5, 2}},
      {"touching the circle only", 0, 2, 10, 2, false, {}},
      // A joining line from the circle's edge outwards, its start rounded
      // one float step inside, touches the circle: no sliver of a line.
      {"starting a rounding inside the edge", std::nextafter(7.0f, 0.0f), 0, 12, 0, false, {}},
      {"starting on the edge, slanted", 5 + 2 * 0.6f, 2 * 0.8f, 5 + 6 * 0.6f, 6 * 0.8f, false, {}},
      {"starting a little inside: that little", 6.999f, 0, 12, 0, true, {6.999f, 0, 7, 0}},
      {"missing the circle", 0, 5, 10, 5, false, {}},
      {"short of the circle", 0, 0, 2, 0, false, {}},
      {"of zero length inside", 5, 0, 5, 0, false, {}},
  };
  for (const Case& c : cases) {
    const auto got = segment_inside_circle(C, c.x1, c.y1, c.x2, c.y2);
    ASSERT_EQ(got.has_value(), c.taken) << c.name;
    if (!got) continue;
    for (int k = 0; k < 4; ++k) EXPECT_NEAR((*got)[k], c.want[k], 1e-5f) << c.name << " " << k;
  }
}

TEST(DetailCircleGeometry, ArcsGiveNoneOneOrTwoPiecesInside) {
  // About the origin with radius 2 here.
  const float record[8] = {0, 0, 0, 2, 10, 10, 0, 2};
  const DetailCircles c = DetailCircles::from_record(record);
  // Wholly inside: the arc as it is.
  auto inside = arc_pieces_inside_circle(c, 0.5f, 0, 1, 0, TWO_PI);
  ASSERT_EQ(inside.size(), 1u);
  EXPECT_FLOAT_EQ(inside[0].first, 0);
  EXPECT_FLOAT_EQ(inside[0].second, TWO_PI);
  // A full circle about (-2, 0) of radius 1 crosses at angles +-acos(0.25)
  // from its centre; the part inside wraps over its start angle 0.
  const float a = std::acos(0.25f);
  auto wrapped = arc_pieces_inside_circle(c, -2, 0, 1, 0, TWO_PI);
  ASSERT_EQ(wrapped.size(), 2u);
  EXPECT_NEAR(wrapped[0].first, 0, 1e-5f);
  EXPECT_NEAR(wrapped[0].second, a, 1e-5f);
  EXPECT_NEAR(wrapped[1].first, TWO_PI - a, 1e-5f);
  EXPECT_NEAR(wrapped[1].second, TWO_PI, 1e-5f);
  // The upper half only: one piece, from 0 to the crossing.
  auto upper = arc_pieces_inside_circle(c, -2, 0, 1, 0, TWO_PI / 2);
  ASSERT_EQ(upper.size(), 1u);
  EXPECT_NEAR(upper[0].second, a, 1e-5f);
  // Circles apart, and the detail circle inside the arc's circle: nothing.
  EXPECT_TRUE(arc_pieces_inside_circle(c, 10, 0, 1, 0, TWO_PI).empty());
  EXPECT_TRUE(arc_pieces_inside_circle(c, 0, 0, 5, 0, TWO_PI).empty());
}

TEST(DetailCircleGeometry, MoreThan256NewEntitiesRedrawTheWholeDrawing) {
  EXPECT_EQ(cut_display(0), CutDisplay::NOTHING);
  EXPECT_EQ(cut_display(1), CutDisplay::LISTED);
  EXPECT_EQ(cut_display(256), CutDisplay::LISTED);
  EXPECT_EQ(cut_display(257), CutDisplay::WHOLE);
}

class DetailCut : public SelectFixture {
 protected:
  std::int32_t line(float x1, float y1, float x2, float y2) {
    return make_curve({TYPE_LINE, 1, 0, {}, {0, 1, x1, y1, 0, x2, y2, 0}});
  }
  std::int32_t point(float x, float y) { return make_curve({TYPE_POINT, 1, 0, {}, {x, y, 0}}); }
  std::int32_t arc(std::int32_t view, float cx, float cy, float r, float s, float e) {
    return make_curve({TYPE_ARC, 1, view, {}, {s, e, cx, cy, 0, r}});
  }
  // Whether mode 0 takes `id`.
  bool taken(std::int32_t id) {
    std::int32_t count = 0;
    std::int32_t ids[4] = {};
    cut_entities_by_circle(0, id, CIRCLE, count, ids);
    return count == 1 && ids[0] == id;
  }
  // The entities mode 1 makes of `id`.
  std::vector<std::int32_t> cut(std::int32_t id) {
    std::vector<std::int32_t> made(MOST_CUT_ENTITIES, 0);
    std::int32_t count = 0;
    cut_entities_by_circle(1, id, CIRCLE, count, made.data());
    made.resize(static_cast<std::size_t>(count));
    return made;
  }
  void set_flag(std::int32_t id, std::int32_t EnthdrBlock::*flag) {
    eu02(id);
    ENTHDR.*flag = 1;
    eu03(id);
  }
  std::int32_t type_of(std::int32_t id) {
    eu02(id);
    return ENTHDR.entity_type;
  }
  static void expect_near(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-4f) << k;
  }
};

TEST_F(DetailCut, APointOnTheCircleIsNotTakenAndOneInsideIsCopiedMagnified) {
  EXPECT_FALSE(taken(point(7, 0)));
  const std::int32_t p = point(6, 0.5f);
  ASSERT_TRUE(taken(p));
  const std::vector<std::int32_t> made = cut(p);
  ASSERT_EQ(made.size(), 1u);
  expect_near(reals_of(made[0]), {22, 21, 0});
}

TEST_F(DetailCut, ALineThroughTheCircleGivesOneChordMagnified) {
  const std::int32_t l = line(0, 0, 10, 0);
  const std::vector<std::int32_t> made = cut(l);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(type_of(made[0]), TYPE_LINE);
  // (3, 0) and (7, 0) go to 2 ((x, y) - (5, 0)) + (20, 20).
  expect_near(reals_of(made[0]), {0, 1, 16, 20, 0, 24, 20, 0});
  // The source stays as it was.
  expect_near(reals_of(l), {0, 1, 0, 0, 0, 10, 0, 0});
}

TEST_F(DetailCut, AnArcWrappingItsStartGivesTwoArcs) {
  // A full circle about (3, 0) of radius 1 in the work view.
  const std::int32_t a = arc(top_, 3, 0, 1, 0, TWO_PI);
  const std::vector<std::int32_t> made = cut(a);
  ASSERT_EQ(made.size(), 2u);
  for (const std::int32_t id : made) {
    EXPECT_EQ(type_of(id), TYPE_ARC);
    const std::vector<float> r = reals_of(id);
    ASSERT_EQ(r.size(), 6u);
    EXPECT_NEAR(r[2], 16, 1e-4f);  // the centre (3, 0) magnified
    EXPECT_NEAR(r[3], 20, 1e-4f);
    EXPECT_NEAR(r[5], 2, 1e-5f);  // radius times 2
  }
}

TEST_F(DetailCut, AnArcOutsideTheWorkViewIsNotCopied) {
  EXPECT_FALSE(taken(arc(front_, 5, 0, 1, 0, TWO_PI)));
  EXPECT_TRUE(taken(arc(top_, 5, 0, 1, 0, TWO_PI)));
}

TEST_F(DetailCut, AStringWithOnePointOutsideGivesLines) {
  // (4, 0) - (6, 0) - (9, 0): the second segment leaves the circle at (7, 0).
  const std::int32_t s = make_curve({TYPE_2D_STRING, 1, top_, {3}, {1, 3, 0, 4, 0, 6, 0, 9, 0}});
  const std::vector<std::int32_t> made = cut(s);
  ASSERT_EQ(made.size(), 2u);
  for (const std::int32_t id : made) EXPECT_EQ(type_of(id), TYPE_LINE);
  expect_near(reals_of(made[1]), {0, 1, 22, 20, 0, 24, 20, 0});
  // Wholly inside: one string.
  const std::int32_t inside = make_curve({TYPE_2D_STRING, 1, top_, {2}, {1, 2, 0, 4, 0, 6, 0}});
  const std::vector<std::int32_t> whole = cut(inside);
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(type_of(whole[0]), TYPE_2D_STRING);
  expect_near(reals_of(whole[0]), {1, 2, 0, 18, 20, 22, 20});
}

TEST_F(DetailCut, ASplineLeavingAndReenteringGivesOneSplineForEachInsideStretch) {
  // One span from (3.5, 0) to (6.5, 0), slopes 10 against its chord: an S
  // that leaves the circle upwards, comes back through the centre, leaves
  // downwards and comes back to end inside: three inside stretches.
  const std::int32_t s = make_curve(
      {TYPE_PLANAR_SPLINE, 1, top_, {2, 8, 0, 0}, {0, 3, 3, 3.5f, 0, 6.5f, 0, 0, 0, 0, 3.5f, 0, 0, 10, 10, 3}});
  float mid[6];
  evcur(-1, s, 0.63f, mid);  // about the top of the S
  ASSERT_GT(std::hypot(mid[0] - 5, mid[1]), 2.0f) << mid[0] << ", " << mid[1];
  ASSERT_TRUE(taken(s));
  const std::vector<std::int32_t> made = cut(s);
  ASSERT_EQ(made.size(), 3u);
  const float t1 = reals_of(s)[1];
  for (const std::int32_t id : made) {
    EXPECT_EQ(type_of(id), TYPE_PLANAR_SPLINE);
    const std::vector<float> r = reals_of(id);
    ASSERT_EQ(r.size(), reals_of(s).size());
    EXPECT_GT(r[1], r[0]);
    EXPECT_LE(r[1], 2 * t1 + 1e-3f);
    // Each stretch starts and ends on the magnified circle, or at the
    // spline's own magnified ends (1.5 from the centre, 3 magnified).
    for (const float d : {std::hypot(r[3] - 20, r[4] - 20), std::hypot(r[5] - 20, r[6] - 20)})
      EXPECT_TRUE(std::fabs(d - 4) < 1e-2f || std::fabs(d - 3) < 1e-2f) << d;
    // The copy evaluates to the magnified curve: its point at the middle
    // of the stretch lies inside the magnified circle.
    float p[6];
    evcur(-1, id, 0.5f * (r[0] + r[1]), p);
    EXPECT_LT(std::hypot(p[0] - 20, p[1] - 20), 4.0f);
  }
}

TEST_F(DetailCut, ACrosshatchGivesANewHatchRecordOfItsCutSegmentsAndANewCrosshatch) {
  // Two hatch segments at y = 0.5 and y = -0.5 across the circle, and one
  // that misses it.
  const std::int32_t record =
      make_curve({TYPE_POINT_RECORD, 0, top_, {1, 6, -1}, {0, 0, 0.5f, 10, 0.5f, 0, -0.5f, 10, -0.5f, 0, 5, 10, 5}});
  const std::int32_t hatch = make_curve({TYPE_CROSSHATCH, 2, top_, {1, record}, {0, 0.7f, 0.2f}});
  ASSERT_TRUE(taken(hatch));
  const std::vector<std::int32_t> made = cut(hatch);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(type_of(made[0]), TYPE_POINT_RECORD);
  EXPECT_EQ(ints_of(made[0]), (std::vector<std::int32_t>{1, 4, -1}));
  // x = 5 -+ sqrt(4 - 0.25), magnified about (20, 20).
  const float h = 2 * std::sqrt(3.75f);
  expect_near(reals_of(made[0]), {0, 20 - h, 21, 20 + h, 21, 20 - h, 19, 20 + h, 19});
  EXPECT_EQ(type_of(made[1]), TYPE_CROSSHATCH);
  eu02(made[1]);
  EXPECT_EQ(ENTHDR.subtype, 2);
  EXPECT_EQ(ints_of(made[1]), (std::vector<std::int32_t>{1, made[0]}));
  expect_near(reals_of(made[1]), {0, 0.7f, 0.4f});
  // Outside the work view it is not taken.
  const std::int32_t front = make_curve({TYPE_CROSSHATCH, 2, front_, {1, record}, {0, 0.7f, 0.2f}});
  EXPECT_FALSE(taken(front));
}

TEST_F(DetailCut, BlankedEntitiesAreSkippedAndHiddenOnesCopied) {
  const std::int32_t blanked = line(0, 0, 10, 0), hidden = line(0, 0.5f, 10, 0.5f);
  set_flag(blanked, &EnthdrBlock::flag_18);
  set_flag(hidden, &EnthdrBlock::flag_17);
  EXPECT_FALSE(taken(blanked));
  EXPECT_TRUE(taken(hidden));
  EXPECT_EQ(cut(hidden).size(), 1u);
}

TEST_F(DetailCut, TheCopiesTakeTheSourcesAttributesAndTheModalsStay) {
  const std::int32_t l = line(0, 0, 10, 0);
  eu02(l);
  ENTHDR.colour = 4;
  ENTHDR.weight = 3;
  ENTHDR.field_26_31 = 2;
  eu03(l);
  SYSMOD.colour = 1;
  SYSMOD.weight = 0;
  CMDSTA.line_font = 0;
  const std::vector<std::int32_t> made = cut(l);
  ASSERT_EQ(made.size(), 1u);
  eu02(made[0]);
  EXPECT_EQ(ENTHDR.colour, 4);
  EXPECT_EQ(ENTHDR.weight, 3);
  EXPECT_EQ(ENTHDR.field_26_31, 2);
  EXPECT_EQ(SYSMOD.colour, 1);
  EXPECT_EQ(SYSMOD.weight, 0);
  EXPECT_EQ(CMDSTA.line_font, 0);
}

TEST_F(DetailCut, AFullListOfNewIdsMakesNoMore) {
  const std::int32_t l = line(0, 0, 10, 0);
  std::vector<std::int32_t> made(MOST_CUT_ENTITIES, 0);
  std::int32_t count = MOST_CUT_ENTITIES;
  cut_entities_by_circle(1, l, CIRCLE, count, made.data());
  EXPECT_EQ(count, MOST_CUT_ENTITIES);
  EXPECT_EQ(walk(eu01a).size(), 1u);
}

}  // namespace
