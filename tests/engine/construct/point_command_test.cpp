// The point command through the prompt layer: each mode's questions
// answered by console keys, the point the engine stores, the words it keeps
// for re-creation, and the errors the command reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/construct/construction_pattern.h"
#include "engine/construct/point_engine.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_layouts.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "tests/engine/construct/construct_fixture.h"
#include "tests/engine/store/journal_requests.h"

namespace {

using Reals = std::vector<float>;
using Ints = std::vector<std::int32_t>;

constexpr float PI = 3.14159265f;

class PointCommand : public ConstructFixture {
 protected:
  // The one point the run made (fails when there is not exactly one new).
  std::int32_t new_point(const Ints& before) {
    Ints made;
    for (const std::int32_t id : entities_of(TYPE_POINT))
      if (std::find(before.begin(), before.end(), id) == before.end()) made.push_back(id);
    EXPECT_EQ(made.size(), 1u) << console();
    return made.empty() ? 0 : made.front();
  }
  void expect_xyz(std::int32_t id, float x, float y, float z) {
    const Reals r = reals_of(id);
    ASSERT_GE(r.size(), 3u);
    EXPECT_NEAR(r[0], x, 1e-5) << console();
    EXPECT_NEAR(r[1], y, 1e-5);
    EXPECT_NEAR(r[2], z, 1e-5);
  }
};

TEST_F(PointCommand, PolarFromABasePointStoresAngleAndDistanceAndOffersThemAgain) {
  const std::int32_t base = point(1, 1);
  run_point(3, "c90<2<]", {at(1, 1)});
  const std::int32_t p = new_point({base});
  expect_xyz(p, 1, 3, 0);
  eu02(p);
  EXPECT_EQ(ENTHDR.subtype, POINT_POLAR);
  EXPECT_EQ(ints_of(p), (Ints{base}));
  const Reals r = reals_of(p);
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[3], 90);
  EXPECT_EQ(r[4], 2);
  // Remembered: the next form offers them.
  EXPECT_EQ(CMDSTA.polar_angle, 90);
  EXPECT_EQ(CMDSTA.polar_distance, 2);
}

TEST_F(PointCommand, VectoredDistanceSignPicksTheLargerOrSmallerX) {
  struct Case {
    const char* what;
    float line[4];
    float base[2];
    const char* keys;
    float x, y;
    std::int32_t side;
  };
  const Case cases[] = {
      {"left to right, positive", {0, 0, 10, 0}, {5, 0.2f}, "cc2<", 7, 0.2f, SIDE_LARGEST_X},
      {"right to left, positive", {10, 0, 0, 0}, {5, 0.2f}, "cc2<", 7, 0.2f, SIDE_LARGEST_X},
      {"left to right, negative", {0, 0, 10, 0}, {5, 0.2f}, "cc-2<", 3, 0.2f, SIDE_SMALLEST_X},
      {"right to left, negative", {10, 0, 0, 0}, {5, 0.2f}, "cc-2<", 3, 0.2f, SIDE_SMALLEST_X},
      {"vertical, positive: the larger y", {0, 0, 0, 10}, {0.2f, 5}, "cc2<", 0.2f, 7, SIDE_LARGEST_X},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Ints before = entities_of(TYPE_POINT);
    const std::int32_t b = point(c.base[0], c.base[1]);
    const std::int32_t l = line(c.line[0], c.line[1], c.line[2], c.line[3]);
    const auto near_line = c.line[0] == c.line[2] ? at(c.line[0], c.base[1]) : at(c.base[0], c.line[1]);
    run_point(5, c.keys, {at(c.base[0], c.base[1]), near_line});
    Ints known = before;
    known.push_back(b);
    const std::int32_t p = new_point(known);
    expect_xyz(p, c.x, c.y, 0);
    EXPECT_EQ(ints_of(p), (Ints{b, l, c.side}));
    EXPECT_EQ(reals_of(p)[3], std::stof(c.keys + 2));
  }
}

TEST_F(PointCommand, BackAtTheLinePickOfVectoredAsksForTheBasePointAgain) {
  // The base at (5, 0.2), the line picked and then taken back: the base is
  // asked again, and base, line and distance 2 make (7, 0.2) as without it.
  const std::int32_t b = point(5, 0.2f);
  const std::int32_t l = line(0, 0, 10, 0);
  run_point(5, "c[cc2<", {at(5, 0.2f), at(5, 0.2f), at(5, 0)});
  const std::int32_t p = new_point({b});
  expect_xyz(p, 7, 0.2f, 0);
  EXPECT_EQ(ints_of(p), (Ints{b, l, SIDE_LARGEST_X}));
}

TEST_F(PointCommand, VectoredWithDistanceZeroEndsWithoutAPoint) {
  const std::int32_t b = point(5, 0.2f);
  line(0, 0, 10, 0);
  run_point(5, "cc0<", {at(5, 0.2f), at(5, 0)});
  EXPECT_EQ(entities_of(TYPE_POINT), (Ints{b}));
  EXPECT_TRUE(ended());
}

TEST_F(PointCommand, EndpointTakesTheNearerEndAndStoresTheSideOfTheOther) {
  struct Case {
    const char* what;
    float line[4];
    float pick[2];
    float x, y;
    std::int32_t side;
  };
  const Case cases[] = {
      {"right end of a line drawn left to right", {0, 0, 10, 0}, {9, 0}, 10, 0, SIDE_TOWARD_MINUS_X},
      {"right end of a line drawn right to left", {10, 0, 0, 0}, {9, 0}, 10, 0, SIDE_TOWARD_MINUS_X},
      {"left end", {0, 0, 10, 0}, {1, 0}, 0, 0, SIDE_TOWARD_PLUS_X},
      {"top end of a vertical line", {3, 0, 3, 10}, {3, 8}, 3, 10, SIDE_TOWARD_MINUS_Y},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Ints before = entities_of(TYPE_POINT);
    const std::int32_t l = line(c.line[0], c.line[1], c.line[2], c.line[3]);
    run_point(8, "c", {at(c.pick[0], c.pick[1])});
    const std::int32_t p = new_point(before);
    expect_xyz(p, c.x, c.y, 0);
    EXPECT_EQ(ints_of(p), (Ints{l, c.side}));
    // Made again from the stored words: the same end.
    std::int32_t ints[6] = {l, c.side};
    float reals[4] = {};
    build_point_entity(POINT_RECREATE, POINT_ENDPOINT, ints, reals, 0);
    EXPECT_EQ(reals[0], c.x);
    EXPECT_EQ(reals[1], c.y);
  }
}

TEST_F(PointCommand, BackFromAFormAsksForThePickAgain) {
  // Each form answered back first: the pick is asked again and the second
  // pick and form make the one point.
  struct Case {
    const char* what;
    std::int32_t item;
    std::string keys;
    std::pair<float, float> pick;
    Reals xyz;
  };
  const Case cases[] = {
      {"polar from the point at (1, 1)", 3, "c[c90<2<]", {1, 1}, {1, 3, 0}},
      {"delta from the point at (1, 1)", 4, "c[c1<2<0<]", {1, 1}, {2, 3, 0}},
      {"on the circle of radius 10 at 90 degrees", 7, "c[c90<]", {10, 0}, {0, 10, 0}},
      {"the middle of the line", 14, "c[c<]", {3, 0}, {5, 0, 0}},
  };
  point(1, 1);
  make_curve({TYPE_ARC, 0, 0, {}, {0, 2 * PI, 0, 0, 0, 10}});
  line(0, 0, 10, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Ints before = entities_of(TYPE_POINT);
    run_point(c.item, c.keys, {at(c.pick.first, c.pick.second), at(c.pick.first, c.pick.second)});
    expect_xyz(new_point(before), c.xyz[0], c.xyz[1], c.xyz[2]);
  }
}

TEST_F(PointCommand, AParameterOnALineOffersItsMiddle) {
  line(0, 0, 10, 0);
  run_point(14, "c<]", {at(3, 0)});
  const std::int32_t p = new_point({});
  expect_xyz(p, 5, 0, 0);
  eu02(p);
  EXPECT_EQ(ENTHDR.subtype, POINT_AT_PARAMETER);
  EXPECT_EQ(reals_of(p)[3], 0.5f);
}

TEST_F(PointCommand, AParameterOnAnArcIsKeyedInDegreesAndStoredInRadians) {
  make_curve({TYPE_ARC, 0, 0, {}, {0, PI / 2, 0, 0, 0, 10}});
  run_point(14, "c45<]", {at(10, 0)});
  const std::int32_t p = new_point({});
  EXPECT_NEAR(reals_of(p)[3], 0.7853982f, 1e-7);
  expect_xyz(p, 10 * std::cos(PI / 4), 10 * std::sin(PI / 4), 0);
}

TEST_F(PointCommand, AParameterOutsideTheRangeIsAskedAgain) {
  make_curve({TYPE_ARC, 0, 0, {}, {0, PI / 2, 0, 0, 0, 10}});
  run_point(14, "c120<]90<]", {at(10, 0)});
  const std::int32_t p = new_point({});
  expect_xyz(p, 0, 10, 0);
}

TEST_F(PointCommand, KeyedCoordinatesAndBetweenTwoPoints) {
  run_point(2, "3<4<]");
  const std::int32_t keyed = new_point({});
  expect_xyz(keyed, 3, 4, 0);
  eu02(keyed);
  EXPECT_EQ(ENTHDR.subtype, POINT_AT_POSITION);

  const std::int32_t a = point(0, 0.5f, 2);
  const std::int32_t b = point(6, 0.5f, 4);
  run_point(17, "cc", {at(0, 0.5f), at(6, 0.5f)});
  const std::int32_t mid = new_point({keyed, a, b});
  expect_xyz(mid, 3, 0.5f, 3);
  EXPECT_TRUE(ints_of(mid).empty());
}

TEST_F(PointCommand, CrosshairPositionIsRefusedWhileTheWorkPlaneIsSeenEdgeOn) {
  VIEWST.work_view = front_;
  run_point(1, "c", {at(2, 2)});
  EXPECT_TRUE(entities_of(TYPE_POINT).empty());
  EXPECT_NE(console().find("Option Is Not Valid When"), std::string::npos) << console();
  EXPECT_TRUE(ended());
}

TEST_F(PointCommand, CrosshairPositionOnTheWorkPlane) {
  run_point(1, "c", {at(2, 3)});
  expect_xyz(new_point({}), 2, 3, 0);
}

TEST_F(PointCommand, OnALineAlongAnAxisTheLineDoesNotChangeOnIsRefused) {
  line(0, 0, 10, 0);
  run_point(11, "c<3<", {at(4, 0)});
  EXPECT_TRUE(entities_of(TYPE_POINT).empty());
  EXPECT_NE(console().find("Line Is Parallel To The Selected"), std::string::npos) << console();

  run_point(11, "c4<", {at(4, 0)});
  const std::int32_t p = new_point({});
  expect_xyz(p, 4, 0, 0);
  EXPECT_EQ(ints_of(p)[1], 1);
}

TEST_F(PointCommand, IntersectionOfTwoPickedLines) {
  const std::int32_t a = line(0, 0, 10, 10);
  const std::int32_t b = line(0, 10, 10, 0);
  CMDSTA.skip_selected = 1;  // the second pick at the crossing takes the other line
  run_point(9, "cc]", {at(5, 5)});
  const std::int32_t p = new_point({});
  expect_xyz(p, 5, 5, 0);
  const Ints words = ints_of(p);
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(std::min(words[0], words[1]), std::min(a, b));
  EXPECT_EQ(std::max(words[0], words[1]), std::max(a, b));
  // The reference is the crossing itself: no direction, code 1007.
  EXPECT_EQ(words[2], SIDE_TOWARD_MINUS_X);
}

TEST_F(PointCommand, IntersectTwoEntitiesTakesBothIdsThroughTheSelectionLinks) {
  // The real pick at the crosshair: two picks at one cursor position take
  // the two nearest lines (the first stays selected and is passed over).
  struct Case {
    const char* what;
    float a[4], b[4];
    std::pair<float, float> cursor;
    float x, y;
  };
  const Case cases[] = {
      {"diagonals crossing at (5, 5)", {0, 0, 10, 10}, {0, 10, 10, 0}, {5, 5}, 5, 5},
      {"a horizontal and a vertical line", {12, 2, 22, 2}, {17, -3, 17, 8}, {17, 2.2f}, 17, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    use_real_selection_links();
    eg01();
    const Ints before = entities_of(TYPE_POINT);
    const std::int32_t a = line(c.a[0], c.a[1], c.a[2], c.a[3]);
    const std::int32_t b = line(c.b[0], c.b[1], c.b[2], c.b[3]);
    const auto [x, y] = at(c.cursor.first, c.cursor.second);
    put_cursor(x, y);
    run_point(9, "cc]");
    const std::int32_t p = new_point(before);
    expect_xyz(p, c.x, c.y, 0);
    const Ints words = ints_of(p);
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(std::min(words[0], words[1]), std::min(a, b));
    EXPECT_EQ(std::max(words[0], words[1]), std::max(a, b));
  }
}

TEST_F(PointCommand, SplineFitPointsBecomePointsOfTheSpline) {
  // A planar spline through (0, 0), (4, 0), (4, 3): two spans, chord angles
  // 0 and 90 degrees; with an offset of 1 every fit point moves one unit to
  // the left of its span's chord.
  struct Case {
    float offset;
    std::vector<std::vector<float>> points;
  };
  const Case cases[] = {
      {0, {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}},
      {1, {{0, 1, 0}, {3, 0, 0}, {3, 3, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    const Ints before = entities_of(TYPE_POINT);
    const std::int32_t spline =
        make_curve({TYPE_PLANAR_SPLINE, 1, 0, {3}, {0, 9, 9, 0, 0, 4, 3, 0,      c.offset, 0, 0,
                                                    0, 0, 0, 0, 4, 4, 0, PI / 2, 0,        0, 9}});
    std::int32_t made[6] = {spline};
    float unused[3] = {};
    // The display pass the new points go to is stopped on arrival: its own
    // road (the redraw and the menu after it) is not under test here.
    const LinkEntry pass = link_entry(LINK_PASS_R);
    set_link_entry(LINK_PASS_R, [] {});
    EXPECT_THROW(build_point_entity(POINT_NEW, POINT_SPLINE_FIT, made, unused, 0), LinkTransfer);
    set_link_entry(LINK_PASS_R, pass);
    std::vector<std::vector<float>> got;
    for (const std::int32_t id : entities_of(TYPE_POINT)) {
      if (std::find(before.begin(), before.end(), id) != before.end()) continue;
      eu02(id);
      EXPECT_EQ(ENTHDR.subtype, POINT_SPLINE_FIT);
      EXPECT_EQ(ints_of(id), (Ints{spline}));
      const Reals r = reals_of(id);
      got.push_back({r.at(0), r.at(1), r.at(2)});
    }
    std::sort(got.begin(), got.end());
    ASSERT_EQ(got.size(), c.points.size());
    for (std::size_t k = 0; k < got.size(); ++k)
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[k][i], c.points[k][i], 1e-5) << k;
  }
}

TEST_F(PointCommand, ModifyReplaceRewritesAPolarPointInPlace) {
  const std::int32_t base = point(1, 1);
  run_point(3, "c90<2<]", {at(1, 1)});
  const std::int32_t p = new_point({base});
  journal_requests.clear();
  run_point(13, "c0<3<]", {at(1, 3)});
  EXPECT_EQ(entities_of(TYPE_POINT), (Ints{base, p})) << console();
  expect_xyz(p, 4, 1, 0);
  const Reals r = reals_of(p);
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[3], 0);
  EXPECT_EQ(r[4], 3);
  EXPECT_EQ(count_journalled('M', p, 0), 1);
  // Back at "Modify/Replace", waiting for the next point.
  EXPECT_EQ(CMDSTA.sub_item, 13);
  EXPECT_EQ(CMDSTA.modify_mode, 1);
}

// The foot of a point on a surface along the surface's normal, and the unit
// normal there kept in real words 3-5 (the normal is Tu x Tv: up for a
// plane ruled from +x along +y, towards the axis for a cylinder whose
// generating line runs up the z axis).
TEST_F(PointCommand, SurfaceNormalTakesTheFootOfThePointAndKeepsTheNormal) {
  CMDSTA.units_scale = 1;
  const std::int32_t a = line(0, 0, 10, 0);
  const std::int32_t b = line(0, 10, 10, 10);
  // Each surface lists one path record: the points a pick measures.
  const std::int32_t path = make_point_record({{5, 5, 0}});
  const std::int32_t plane =
      make_curve({TYPE_PLANE, 0, 0, {a, b, 2, 2, 2, 2, 1, path}, {0, 0, 1, 1, 0, 1, 0, 1, 0, 0, 1, 0}});
  const std::int32_t above = point(3, 4, 5);
  run_point(15, "cc", {at(3, 4), at(5, 5)});
  const std::int32_t p = new_point({above});
  ASSERT_NE(p, 0);
  eu02(p);
  EXPECT_EQ(ENTHDR.subtype, POINT_SURFACE_NORMAL);
  EXPECT_EQ(ints_of(p), (Ints{above, plane, 0, plane}));
  Reals r = reals_of(p);
  ASSERT_EQ(r.size(), 6u);
  const Reals on_plane = {3, 4, 0, 0, 0, 1};
  for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(r[k], on_plane[k], 1e-3) << k;

  // Radius 2 about the z axis, z from 0 to 1; the point (-3, -3, 0.25)
  // lies outside it on the line through the axis at 225 degrees.
  const std::int32_t side = make_curve({TYPE_LINE, 0, 0, {}, {0, 1, 2, 0, 0, 2, 0, 1}});
  const std::int32_t round = make_point_record({{-2, 0, 0.5f}});
  const std::int32_t cylinder =
      make_curve({TYPE_CYLINDER, 0, 0, {side, 11, 6, 11, 21, 1, round}, {0, 0, 1, 2 * PI, 0, 0, 1, 0, 0, 0}});
  const std::int32_t outside = point(-3, -3, 0.25f);
  run_point(15, "cc", {at(-3, -3), at(-2, 0)});
  const std::int32_t q = new_point({above, p, outside});
  ASSERT_NE(q, 0);
  EXPECT_EQ(ints_of(q), (Ints{outside, cylinder, 0, cylinder}));
  r = reals_of(q);
  ASSERT_EQ(r.size(), 6u);
  const float h = std::sqrt(0.5f);
  const Reals on_cylinder = {-2 * h, -2 * h, 0.25f, h, h, 0};
  for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(r[k], on_cylinder[k], 1e-3) << k;
}

// A point whose foot along the normal lies beyond the surface (the
// cylinder of radius 2 about the z axis runs from z = 0 to z = 1) is
// refused with a message: nothing is stored where the projection stopped,
// and the command asks for the next point.
TEST_F(PointCommand, SurfaceNormalOfAPointWhoseFootLiesBeyondTheSurfaceIsRefused) {
  CMDSTA.units_scale = 1;
  const std::int32_t side = make_curve({TYPE_LINE, 0, 0, {}, {0, 1, 2, 0, 0, 2, 0, 1}});
  const std::int32_t round = make_point_record({{-2, 0, 0.5f}});
  make_curve({TYPE_CYLINDER, 0, 0, {side, 11, 6, 11, 21, 1, round}, {0, 0, 1, 2 * PI, 0, 0, 1, 0, 0, 0}});
  for (const float z : {5.0f, -4.0f}) {
    point(-3, -3, z);
    const Ints before = entities_of(TYPE_POINT);
    const std::size_t shown = console().size();
    // The point, the surface; then the next point's pick, here at nothing.
    run_point(15, "ccc", {at(-3, -3), at(-2, 0), at(9, 9)});
    EXPECT_EQ(entities_of(TYPE_POINT), before) << z;
    const std::string said = console().substr(shown);
    const std::size_t message = said.find("The Point Does Not Project\nOnto The Surface\n");
    ASSERT_NE(message, std::string::npos) << said;
    EXPECT_NE(said.find("Select", message), std::string::npos) << said;  // the next point
  }
}

}  // namespace
