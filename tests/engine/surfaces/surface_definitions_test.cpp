// The surface definitions' rules: the plane menu's methods, angle and radius
// rules, the quadrics' generating lines and the plane's square patch.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/surfaces/surface_definitions.h"

namespace {

void expect_point(const Point3& got, const Point3& want, const char* what) {
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 1e-5f) << what << " [" << k << "]";
}

TEST(PlaneMenu, ItemsAboveFourSkipMethodFive) {
  const std::int32_t methods[8] = {1, 2, 3, 4, 6, 7, 8, 9};
  for (std::int32_t item = 1; item <= 8; ++item) EXPECT_EQ(plane_method_of_item(item), methods[item - 1]) << item;
}

TEST(SurfaceHelp, EachItemHasItsContext) {
  EXPECT_EQ(surface_help_context(1), 47 * 1048576 + 33 * 1024);
  EXPECT_EQ(surface_help_context(11), 47 * 1048576 + 43 * 1024);
  EXPECT_EQ(extended_geometry_help_context(11), 47 * 1048576 + 352 * 1024);
  EXPECT_EQ(extended_geometry_help_context(6), 47 * 1048576 + 192 * 1024);
}

TEST(QuadricSizes, AnglesRadiiAndHalfAnglesFollowTheirRules) {
  // A meridian from 90 down to 30 ends at 390; a rising pair stays.
  EXPECT_EQ(rising_angle_pair(90, 30), (std::array<float, 2>{90, 390}));
  EXPECT_EQ(rising_angle_pair(0, 180), (std::array<float, 2>{0, 180}));
  EXPECT_EQ(rising_angle_pair(45, 45), (std::array<float, 2>{45, 405}));
  // A cylinder's -90 to 90 becomes 270 to 450.
  EXPECT_EQ(positive_turn_angles(-90, 90), (std::array<float, 2>{270, 450}));
  EXPECT_EQ(positive_turn_angles(0, 360), (std::array<float, 2>{0, 360}));
  // A torus keyed inner 5, outer 3 is 3 and 5.
  EXPECT_EQ(torus_radii(5, 3), (std::array<float, 2>{3, 5}));
  EXPECT_EQ(torus_radii(3, 5), (std::array<float, 2>{3, 5}));
  struct Case {
    float degrees;
    bool accepted;
  } cases[] = {{90, false}, {89.9f, true}, {0, true}, {-0.1f, false}, {30, true}};
  for (const Case& c : cases) EXPECT_EQ(cone_half_angle_accepted(c.degrees), c.accepted) << c.degrees;
}

TEST(GeneratingLines, TheCylinderSideLiesToTheLeftOfItsAxis) {
  Point3 from{}, to{};
  cylinder_generating_line({0, 0, 1}, {0, 10, 3}, 2, from, to);
  expect_point(from, {-2, 0, 1}, "from");
  expect_point(to, {-2, 10, 3}, "to");
  // Seen end-on the axis has no left: the side goes along the view's x.
  cylinder_generating_line({1, 1, 0}, {1, 1, 5}, 2, from, to);
  expect_point(from, {3, 1, 0}, "end-on from");
  expect_point(to, {3, 1, 5}, "end-on to");
}

TEST(GeneratingLines, TheConeWidensByItsHalfAngleAlongTheAxis) {
  Point3 from{}, to{};
  // Along x, half angle 45 degrees: the side goes from r0 to r0 + L.
  cone_generating_line({0, 0, 0}, {4, 0, 0}, 0.7853982f, 1, from, to);
  expect_point(from, {0, -1, 0}, "from");
  expect_point(to, {4, -5, 0}, "to");
  // Half angle 0 is a cylinder of radius r0.
  cone_generating_line({0, 0, 0}, {0, 4, 0}, 0, 2, from, to);
  expect_point(from, {2, 0, 0}, "cylinder from");
  expect_point(to, {2, 4, 0}, "cylinder to");
  // An axis seen end-on is offset along the view's x axis.
  cone_generating_line({0, 0, 0}, {0, 0, 3}, 0, 1, from, to);
  expect_point(from, {1, 0, 0}, "end-on from");
  expect_point(to, {1, 0, 3}, "end-on to");
}

TEST(PlanePatch, TheCornersBecomeASquareAboutTheDiagonal) {
  // A 4 x 2 rectangle in z = 0: the diagonal (0,0)-(4,2) stays, the other
  // two corners move onto the circle across it.
  std::array<Point3, 4> r = {Point3{0, 0, 0}, Point3{4, 0, 0}, Point3{4, 2, 0}, Point3{0, 2, 0}};
  ASSERT_TRUE(square_patch(r));
  expect_point(r[0], {0, 0, 0}, "R1");
  expect_point(r[2], {4, 2, 0}, "R3");
  const auto dist = [](const Point3& a, const Point3& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); };
  EXPECT_NEAR(dist(r[0], r[1]), dist(r[1], r[2]), 1e-4f);
  EXPECT_NEAR(dist(r[1], r[3]), dist(r[0], r[2]), 1e-4f);
  EXPECT_NEAR(r[1][2], 0.0f, 1e-6f);
  // Corners on one line span no patch.
  std::array<Point3, 4> flat = {Point3{0, 0, 0}, Point3{1, 0, 0}, Point3{2, 0, 0}, Point3{3, 0, 0}};
  EXPECT_FALSE(square_patch(flat));
}

TEST(PlaneNormal, ThreePointsOnOneLineHaveNone) {
  Point3 n{};
  ASSERT_TRUE(unit_plane_normal({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, n));
  expect_point(n, {0, 0, 1}, "counter-clockwise");
  ASSERT_TRUE(unit_plane_normal({0, 0, 0}, {0, 1, 0}, {1, 0, 0}, n));
  expect_point(n, {0, 0, -1}, "clockwise");
  EXPECT_FALSE(unit_plane_normal({0, 0, 0}, {1, 1, 1}, {2, 2, 2}, n));
  EXPECT_FALSE(unit_plane_normal({1, 1, 1}, {1, 1, 1}, {1, 1, 1}, n));
}

}  // namespace

namespace {

TEST(RevolutionAngles, KeyedAnglesComeIntoOneTurn) {
  struct Case {
    float start, end, want_start, want_end;
  } cases[] = {{0, 0, 0, 0}, {-90, 90, 270, 90}, {720, 360, 360, 360}, {-450, 30, 270, 30}, {10, 400, 10, 40}};
  for (const Case& c : cases)
    EXPECT_EQ(revolution_angles(c.start, c.end), (std::array<float, 2>{c.want_start, c.want_end}))
        << c.start << " " << c.end;
}

}  // namespace

namespace {

TEST(FilletEdges, APathOf100PointsGivesEdgeRecordsOf67And33) {
  EXPECT_EQ(fillet_edge_record_sizes(100), (std::vector<std::int32_t>{67, 33}));
  EXPECT_EQ(fillet_edge_record_sizes(67), (std::vector<std::int32_t>{67}));
  EXPECT_EQ(fillet_edge_record_sizes(2), (std::vector<std::int32_t>{2}));
  EXPECT_TRUE(fillet_edge_record_sizes(0.5f).empty());
}

}  // namespace
