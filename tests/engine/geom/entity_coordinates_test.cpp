// Coordinates of stored entities: end points by type, composites, views, damaged counts.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "tests/engine/geom/geom_store_fixture.h"

namespace {

constexpr float kPi = 3.1415927f;
// A full turn in radians, the unit of the arc angles stored in this test file.
constexpr float kTurn = 6.2831855f;

using Ends = std::array<float, 6>;

// Model point to front-view coordinates and back (kFrontView).
std::array<float, 3> to_front(float x, float y, float z) { return {x + 10, z + 20, -y + 30}; }
// Solves to_front for the model point: if (u, v, w) is (x + 10, z + 20, 30 - y), then x is u - 10,
// y is 30 - w and z is v - 20. Model (1, 2, 3) goes to (11, 23, 28) and comes back as (1, 2, 3).
std::array<float, 3> from_front(float x, float y, float z) { return {x - 10, 30 - z, y - 20}; }

Ends ends_of(const std::array<float, 3>& a, const std::array<float, 3>& b) {
  return {a[0], a[1], a[2], b[0], b[1], b[2]};
}

// Each test stores small entities with known numbers, runs a coordinate routine on an id and
// compares the floats it writes. The view settings in VIEWST are part of the input: once a test
// sets current_view or work_view, the calls below it answer for that view, so the order of the
// lines matters.
class EntityCoordinates : public GeomStoreFixture {
 protected:
  // Takes the routine as a pointer so that the readers for the current, work and model views share
  // one path. No expected end here has a coordinate of -1, so a slot the routine leaves alone
  // shows up as a mismatch.
  Ends ends(void (*routine)(std::int32_t, float*), std::int32_t id) {
    Ends out{-1, -1, -1, -1, -1, -1};
    routine(id, out.data());
    return out;
  }

  void expect_ends(const Ends& got, const Ends& want, const char* what) {
    // The tolerance is needed because kPi is rounded: the cosine of kPi / 2 comes out near -4e-8,
    // not 0.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << what << " [" << i << "]";
  }

  // The reals 0 and 1 come before the two end points. View 0 means the coordinates are model
  // coordinates.
  std::int32_t make_line(std::array<float, 3> a, std::array<float, 3> b, std::int32_t view = 0) {
    return make_curve({TYPE_LINE, 0, view, {}, {0, 1, a[0], a[1], a[2], b[0], b[1], b[2]}});
  }
};

TEST_F(EntityCoordinates, EndPointsOfEachType) {
  // After the leading 0 and 2, each knot takes seven reals: parameter, point, derivative. The
  // second knot starts at the real 2 and holds the point (4, 5, 6), which is the expected end.
  const std::int32_t knots = make_curve(
      {TYPE_3D_SPLINE, SPLINE3D_KNOTS_WITH_DERIVATIVES, 0, {2}, {0, 2, 0, 0, 0, 0, 1, 0, 0, 2, 4, 5, 6, 1, 0, 0}});
  // Planar types store one depth that both ends share. The arc runs from 0 to a quarter turn about
  // (1, 2) at depth 7 with radius 3, so it starts at (1 + 3, 2, 7) and ends at (1, 2 + 3, 7).
  // Types without served end points give the preset 9999, 9999, 0 for both ends, even when the
  // entity holds six reals that could pass for two points.
  struct Case {
    const char* what;
    std::int32_t id;
    Ends want;
  } cases[] = {
      {"point", make_curve({TYPE_POINT, 0, 0, {}, {1, 2, 3}}), {1, 2, 3, 1, 2, 3}},
      {"line", make_line({1, 2, 3}, {4, 5, 6}), {1, 2, 3, 4, 5, 6}},
      {"arc", make_curve({TYPE_ARC, 0, 0, {}, {0, kPi / 2, 1, 2, 7, 3}}), {4, 2, 7, 1, 5, 7}},
      {"conic", make_curve({TYPE_CONIC, 0, 0, {2}, {0, 1, 4, 1, 2, 3, 4, 0, 0, 1, 1, 0, 1}}), {1, 2, 4, 3, 4, 4}},
      {"planar spline",
       make_curve({TYPE_PLANAR_SPLINE, 0, 0, {2, 1, 0, 0}, {0, 2, 2, 5, 6, 7, 8, 9, 0, 0, 5, 6, 0, 0, 0, 2}}),
       {5, 6, 9, 7, 8, 9}},
      {"2-D string", make_curve({TYPE_2D_STRING, 0, 0, {3}, {1, 3, 2, 0, 0, 1, 0, 1, 1}}), {0, 0, 2, 1, 1, 2}},
      {"3-D spline", knots, {0, 0, 0, 4, 5, 6}},
      {"3-D string", make_3d_string({{{1, 2, 3}, {4, 5, 6}}, {{7, 8, 9}, {10, 11, 12}}}), {1, 2, 3, 10, 11, 12}},
      {"no geometry", make_curve({TYPE_NO_GEOMETRY, 0, 0, {}, {1, 2, 3, 4, 5, 6}}), {9999, 9999, 0, 9999, 9999, 0}},
      {"line/arc string",
       make_curve({TYPE_LINE_ARC_STRING, 0, 0, {1, 1}, {0, 0, 0, 1, 1}}),
       {9999, 9999, 0, 9999, 9999, 0}},
      {"group", make_curve({TYPE_GROUP, 0, 0, {make_point()}, {}}), {9999, 9999, 0, 9999, 9999, 0}},
  };
  for (const Case& c : cases) {
    // Reads the header first, to learn the type that must be current again after the call.
    eu02(c.id);
    const std::int32_t type = ENTHDR.entity_type;
    // Clearing the type makes the check below meaningful: without it the value left by eu02 would
    // pass even if gm05c never made the entity current.
    ENTHDR.entity_type = 0;
    expect_ends(ends(gm05c, c.id), c.want, c.what);
    // The entity is the current one afterwards, also after reading others.
    EXPECT_EQ(ENTHDR.entity_type, type) << c.what;
  }
}

// A negative member id means the member is run from its end to its start. The composite takes its
// start from the first member and its end from the last, each in its own direction.
TEST_F(EntityCoordinates, CompositeRunsItsMembersWays) {
  const std::int32_t line = make_line({0, 0, 0}, {3, 0, 0});
  // Starts at (3, 0, 0), where the line ends, and finishes at (4, 1, 0). Run backwards as the last
  // member, it therefore ends the composite at (3, 0, 0).
  const std::int32_t arc = make_curve({TYPE_ARC, 0, 0, {}, {-kPi / 2, 0, 3, 1, 0, 1}});
  const std::int32_t string = make_3d_string({{{5, 5, 5}, {6, 6, 6}}});
  struct Case {
    const char* what;
    std::vector<std::int32_t> members;
    Ends want;
  } cases[] = {
      {"forwards", {line, arc}, {0, 0, 0, 4, 1, 0}},
      {"first member backwards", {-line, arc}, {3, 0, 0, 4, 1, 0}},
      {"last member backwards", {line, -arc}, {0, 0, 0, 3, 0, 0}},
      {"one member backwards", {-line}, {3, 0, 0, 0, 0, 0}},
      {"3-D string member", {string, line}, {5, 5, 5, 3, 0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<std::int32_t> ints = {static_cast<std::int32_t>(c.members.size())};
    ints.insert(ints.end(), c.members.begin(), c.members.end());
    // A composite carries two reals more than it has members. The expected ends come from the
    // members alone, so a plain fill is enough.
    std::vector<float> sums(c.members.size() + 2, 1.0f);
    const std::int32_t composite = make_curve({TYPE_COMPOSITE, 0, 0, ints, sums});
    expect_ends(ends(gm05c, composite), c.want, c.what);
    // The composite is the current entity again afterwards.
    EXPECT_EQ(ENTHDR.entity_type, TYPE_COMPOSITE) << c.what;
    // Checks the integer data as well as the header, since reading the members replaces both.
    EXPECT_EQ(entity_int(0), static_cast<std::int32_t>(c.members.size())) << c.what;
  }
}

TEST_F(EntityCoordinates, UprightCircleShowsItsDiameterInItsOwnView) {
  // Turned about the in-plane axis (1, 0) through (1, 2), phase 0.5.
  const float phase = 0.5f;
  // The angles span a full turn, so a plain reading would put both ends on the same point.
  // Edge-on, the circle looks like a line, and its own view gives the two ends of that line
  // instead.
  const std::int32_t circle = make_curve({TYPE_ARC, ARC_UPRIGHT, 0, {}, {0, kTurn, 1, 2, 7, 3, 0, 1, 0, phase}});
  // The half diameter splits into c = 2.633 along x and s = 1.438 in depth, so the ends are near
  // (3.633, 2, 8.438) and (-1.633, 2, 5.562).
  const float c = 3 * std::cos(phase), s = 3 * std::sin(phase);
  expect_ends(ends(gm05c, circle), {1 + c, 2, 7 + s, 1 - c, 2, 7 - s}, "own view");

  // Seen from another view both ends lie at the phase angle, moved there.
  VIEWST.current_view = front_;
  const auto p = to_front(1 + c, 2, 7 + s);
  expect_ends(ends(gm05c, circle), ends_of(p, p), "other view");
}

TEST_F(EntityCoordinates, EndsMoveIntoTheWantedView) {
  const std::int32_t line = make_line({1, 2, 3}, {4, 5, 6});
  // Same numbers as the line's start but stored under the front view, to show that a point is not
  // moved from its view into the model view.
  const std::int32_t point_in_front = make_curve({TYPE_POINT, 0, front_, {}, {1, 2, 3}});
  // Half a circle about (0, 0) at depth 5 in front-view coordinates, from (2, 0, 5) to (-2, 0, 5).
  // In the model these are (-8, 25, -20) and (-12, 25, -20).
  const std::int32_t arc_in_front = make_curve({TYPE_ARC, 0, front_, {}, {0, kPi, 0, 0, 5, 2}});
  const std::int32_t string = make_3d_string({{{1, 2, 3}, {4, 5, 6}}});
  const Ends arc_own = {2, 0, 5, -2, 0, 5};
  const Ends arc_model = ends_of(from_front(2, 0, 5), from_front(-2, 0, 5));
  const Ends line_front = ends_of(to_front(1, 2, 3), to_front(4, 5, 6));

  // The current view is the model view: model entities stay, others move.
  expect_ends(ends(gm05c, line), {1, 2, 3, 4, 5, 6}, "line, model view current");
  expect_ends(ends(gm05c, point_in_front), {1, 2, 3, 1, 2, 3}, "point kept whatever its view");
  expect_ends(ends(gm05c, arc_in_front), arc_model, "arc into the model view");

  // With the front view current the roles swap: model entities are now moved and the front-view
  // arc keeps its stored numbers.
  VIEWST.current_view = front_;
  expect_ends(ends(gm05c, line), line_front, "line into the front view");
  expect_ends(ends(gm05c, string), line_front, "3-D string from the model view");
  expect_ends(ends(gm05c, arc_in_front), arc_own, "arc in the current view");

  // The current and work views now differ, so gm05ca has to answer from work_view. The model-view
  // reader must give the same ends as when the model view was current.
  VIEWST.current_view = top_;
  VIEWST.work_view = front_;
  expect_ends(ends(gm05ca, line), line_front, "work view: line");
  expect_ends(ends(gm05ca, arc_in_front), arc_own, "work view: arc in it");
  expect_ends(ends(entity_ends_in_model_view, arc_in_front), arc_model, "model view: arc");
  expect_ends(ends(entity_ends_in_model_view, line), {1, 2, 3, 4, 5, 6}, "model view: line");
}

TEST_F(EntityCoordinates, PointArcAndLineReaders) {
  const std::int32_t point = make_curve({TYPE_POINT, 0, 0, {}, {1, 2, 3}});
  const std::int32_t arc_top = make_curve({TYPE_ARC, 0, 0, {}, {0, kPi, 4, 5, 6, 7}});
  // The same kind of arc stored in the front view: its centre (14, 26, 28) is (4, 2, 6) in the
  // model. Moving between views changes the centre but not the radius.
  const std::int32_t arc_front = make_curve({TYPE_ARC, 0, front_, {}, {0, kPi, 14, 26, 28, 7}});
  const std::int32_t line = make_line({1, 2, 3}, {4, 5, 6});
  const std::int32_t conic = make_curve({TYPE_CONIC, 0, front_, {2}, {0, 1, 28, 0, 0, 0, 0, 14, 26, 1, 1, 0, 1}});
  VIEWST.work_view = front_;

  std::array<float, 3> p{};
  gm03m(point, p.data());
  // Exact comparison works in this test because the front view only swaps axes, flips a sign and
  // adds whole numbers that floats hold exactly.
  EXPECT_EQ(p, (std::array<float, 3>{1, 2, 3}));
  gm03t(point, p.data());
  EXPECT_EQ(p, (std::array<float, 3>{1, 2, 3}));
  gm03u(point, p.data());
  EXPECT_EQ(p, to_front(1, 2, 3));

  std::array<float, 4> a{};
  gm04(arc_top, a.data());
  EXPECT_EQ(a, (std::array<float, 4>{4, 5, 6, 7}));
  gm04(arc_front, a.data());
  EXPECT_EQ(a, (std::array<float, 4>{4, 2, 6, 7}));
  gm04a(arc_front, a.data());
  EXPECT_EQ(a, (std::array<float, 4>{14, 26, 28, 7}));

  gm05a(line, a.data());
  EXPECT_EQ(a, (std::array<float, 4>{1, 2, 4, 5}));
  gm05aa(line, a.data());
  // Four floats hold x and y of both ends. The depths 28 and 25 are dropped after the move into
  // the work view.
  EXPECT_EQ(a, (std::array<float, 4>{11, 23, 14, 26}));
  Ends e{};
  gm05b(line, e.data());
  EXPECT_EQ(e, (Ends{1, 2, 3, 4, 5, 6}));
  gm05ba(line, e.data());
  EXPECT_EQ(e, ends_of(to_front(1, 2, 3), to_front(4, 5, 6)));

  gm29(arc_front, p.data());
  EXPECT_EQ(p, (std::array<float, 3>{4, 2, 6}));
  gm29(conic, p.data());
  EXPECT_EQ(p, (std::array<float, 3>{4, 2, 6}));
  // An entity without a centre gets x and y set to 0 while the third slot is not written. The 42
  // proves that, so a caller must not rely on the depth here.
  p = {-1, -1, 42};
  gm29(line, p.data());
  EXPECT_EQ(p, (std::array<float, 3>{0, 0, 42}));
  EXPECT_EQ(ENTHDR.entity_type, TYPE_LINE);
}

TEST_F(EntityCoordinates, DamagedCountsStayWithinTheEntity) {
  // A 2-D string claiming 50 points holds 2: its end is its last real pair.
  const std::int32_t string = make_curve({TYPE_2D_STRING, 0, 0, {50}, {1, 50, 3, 0, 0, 1, 2}});
  // Fifty points would need 103 reals and the entity has 7, so the stored length has to limit the
  // count.
  expect_ends(ends(gm05c, string), {0, 0, 3, 1, 2, 3}, "2-D string");
  // A 3-D string claiming 100 records lists one.
  const std::int32_t string3d =
      make_curve({TYPE_3D_STRING, 0, 0, {100, make_point_record({{1, 2, 3}, {4, 5, 6}})}, {1, 2}});
  expect_ends(ends(gm05c, string3d), {1, 2, 3, 4, 5, 6}, "3-D string");
  const std::int32_t no_records = make_curve({TYPE_3D_STRING, 0, 0, {0}, {1, 2}});
  expect_ends(ends(gm05c, no_records), {9999, 9999, 0, 9999, 9999, 0}, "3-D string without records");
  // A composite claiming 10 members lists one.
  const std::int32_t line = make_line({0, 0, 0}, {3, 0, 0});
  const std::int32_t composite = make_curve({TYPE_COMPOSITE, 0, 0, {10, line}, {0, 1, 1}});
  expect_ends(ends(gm05c, composite), {0, 0, 0, 3, 0, 0}, "composite");
  // A member of a type the end points do not serve leaves the preset.
  const std::int32_t nested = make_curve({TYPE_COMPOSITE, 0, 0, {2, composite, line}, {0, 2, 1, 2}});
  // Start and end are set independently: the nested composite leaves the start at the preset,
  // while the line still supplies the end.
  expect_ends(ends(gm05c, nested), {9999, 9999, 0, 3, 0, 0}, "nested composite");
}

}  // namespace
