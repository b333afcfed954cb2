// Window and fence containment: polylines against boxes and fences, points in polygons, arcs cut into points.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/geom/containment_tests.h"
#include "engine/store/saved_state.h"

namespace {

TEST(ContainmentTests, PolylinesAgainstABox) {
  const float box[4] = {4, 4, 0, 0};  // corners in either order
  struct Case {
    const char* what;
    std::vector<float> pts;  // (x, y) pairs
    Containment want;
  } cases[] = {
      {"one point inside", {1, 1}, INSIDE},
      {"one point on the border", {4, 2}, INSIDE},
      {"one point outside", {5, 2}, OUTSIDE},
      {"all inside", {1, 1, 2, 3, 3, 1}, INSIDE},
      {"leaving the box", {1, 1, 5, 1}, CROSSING},
      {"both ends outside, passing through", {-1, 2, 5, 2}, CROSSING},
      {"both ends outside, passing a corner", {3, 5.5f, 5.5f, 3}, OUTSIDE},
      {"far away", {10, 10, 12, 11}, OUTSIDE},
  };
  for (const Case& c : cases) {
    const auto n = static_cast<std::int32_t>(c.pts.size() / 2);
    EXPECT_EQ(classify_polyline_in_box(n, c.pts.data(), 1, box), c.want) << c.what;
  }
  // The stride follows the mode: (x, y, z) and six-word records.
  const float triples[6] = {1, 1, 99, 5, 1, 99};
  EXPECT_EQ(classify_polyline_in_box(2, triples, 2, box), CROSSING);
  const float records[12] = {1, 1, 99, 99, 99, 99, 2, 2, 99, 99, 99, 99};
  EXPECT_EQ(classify_polyline_in_box(2, records, 3, box), INSIDE);
}

TEST(ContainmentTests, PolylinesAcrossAFence) {
  const float fence[10] = {0, 0, 4, 0, 4, 4, 0, 4, 0, 0};
  const float across[4] = {2, 2, 6, 2};
  const float inside[4] = {1, 1, 3, 3};
  const float outside[6] = {5, 5, 6, 6, 7, 5};
  EXPECT_EQ(polylines_cross(2, across, 1, 4, fence), CROSSING);
  EXPECT_EQ(polylines_cross(2, inside, 1, 4, fence), 0);
  EXPECT_EQ(polylines_cross(3, outside, 1, 4, fence), 0);
}

TEST(ContainmentTests, PointsInPolygons) {
  const std::vector<float> square = {0, 0, 4, 0, 4, 4, 0, 4, 0, 0};
  // A diamond listed from its bottom vertex, and the same from its right one.
  const std::vector<float> diamond = {2, 0, 4, 2, 2, 4, 0, 2, 2, 0};
  const std::vector<float> diamond_right = {4, 2, 2, 4, 0, 2, 2, 0, 4, 2};
  // A square 1,000,000 wide: its grid values need more than 32 bits.
  const std::vector<float> large = {0, 0, 1e6f, 0, 1e6f, 1e6f, 0, 1e6f, 0, 0};
  struct Case {
    const char* what;
    const std::vector<float>& fence;
    std::array<float, 2> p;
    Containment scaled;
    std::int32_t ray;  // 0: not asked (a border or a ray through a vertex)
  } cases[] = {
      {"inside a square", square, {2, 2}, INSIDE, INSIDE},
      {"outside a square", square, {5, 2}, OUTSIDE, OUTSIDE},
      {"on a side", square, {4, 2}, OUTSIDE, 0},
      {"on the bottom", square, {2, 0}, OUTSIDE, 0},
      {"above the first vertex", diamond, {2, 1}, INSIDE, 0},
      {"beside it", diamond, {2.1f, 1}, INSIDE, INSIDE},
      {"above a middle vertex", diamond_right, {2, 1}, INSIDE, 0},
      {"above the top vertex, outside", diamond, {2, 5}, OUTSIDE, 0},
      {"beside the top vertex, outside", diamond, {2.1f, 5}, OUTSIDE, OUTSIDE},
      {"on a vertex", diamond, {4, 2}, OUTSIDE, 0},
      {"inside a large square", large, {3e5f, 3e5f}, INSIDE, INSIDE},
      {"outside a large square", large, {3e5f, 2e6f}, OUTSIDE, OUTSIDE},
  };
  for (const Case& c : cases) {
    const auto m = static_cast<std::int32_t>(c.fence.size() / 2 - 1);
    EXPECT_EQ(point_in_polygon_scaled(c.p.data(), m, c.fence.data()), c.scaled) << c.what;
    if (c.ray == 0) continue;
    EXPECT_EQ(point_in_polygon_by_ray(c.p.data(), m, c.fence.data()), c.ray) << c.what;
  }
}

TEST(ContainmentTests, ArcsCutIntoPoints) {
  const float saved = CMDSTA.arc_resolution;
  CMDSTA.arc_resolution = 20.0f;
  float pts[3 * 64];
  // 0.05 radians at resolution 20: trunc(0.1) pieces, at least 2.
  const float small[6] = {0, 0.05f, 1, 2, 7, 3};
  ASSERT_EQ(tessellate_arc_points(small, pts, 64), 3);
  EXPECT_EQ(pts[0], 4.0f);
  EXPECT_EQ(pts[1], 2.0f);
  EXPECT_EQ(pts[2], 7.0f);
  EXPECT_FLOAT_EQ(pts[3], 1 + 3 * std::cos(0.025f));
  EXPECT_EQ(pts[6], 1 + 3 * std::cos(0.05f));
  EXPECT_EQ(pts[7], 2 + 3 * std::sin(0.05f));
  // A half turn: trunc(3.14159 x 2) = 6 pieces, 7 points; the buffer holds the count.
  const float half[6] = {0, 3.1415927f, 0, 0, 0, 1};
  EXPECT_EQ(tessellate_arc_points(half, pts, 64), 7);
  EXPECT_EQ(tessellate_arc_points(half, pts, 4), 4);
  EXPECT_EQ(pts[9], std::cos(3.1415927f));
  CMDSTA.arc_resolution = saved;
}

}  // namespace
