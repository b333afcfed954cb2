// The outlines library parts share, drawn about a part origin away from
// the drawing's origin: the hexagon's flats and corners, the socket's
// walls, floor and point, the recess sizes and the top-view recess arms,
// the square and the side view of a hexagonal head.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"
#include "library/core/part_outlines.h"
#include "tests/library/library_fixture.h"

namespace {

constexpr float EPS = 1e-5f;
constexpr float X0 = 2.0f, Y0 = -1.0f, Z0 = 0.5f;

struct Segment {
  float x1, y1, x2, y2;
};

class PartOutlines : public LibraryFixture {
 protected:
  void SetUp() override {
    LibraryFixture::SetUp();
    CONREAL.real_params[0] = X0, CONREAL.real_params[1] = Y0, CONREAL.real_params[2] = Z0;
  }
  // The lines of part-list entries first..n-1 (0-based), relative to the
  // origin; every one at the origin's depth with the range 0 to 1.
  std::vector<Segment> lines(std::int32_t n, std::int32_t first = 0) {
    std::vector<Segment> out;
    for (std::int32_t k = first; k < n; ++k) {
      eu04(IBCOM.words[k]);
      if (ENTHDR.entity_type != TYPE_LINE) continue;
      const std::vector<float> r = reals_of(IBCOM.words[k]);
      EXPECT_FLOAT_EQ(r[0], 0.0f);
      EXPECT_FLOAT_EQ(r[1], 1.0f);
      EXPECT_FLOAT_EQ(r[4], Z0);
      EXPECT_FLOAT_EQ(r[7], Z0);
      out.push_back({r[2] - X0, r[3] - Y0, r[5] - X0, r[6] - Y0});
    }
    return out;
  }
  void expect_segment(const Segment& s, float x1, float y1, float x2, float y2) {
    EXPECT_NEAR(s.x1, x1, EPS);
    EXPECT_NEAR(s.y1, y1, EPS);
    EXPECT_NEAR(s.x2, x2, EPS);
    EXPECT_NEAR(s.y2, y2, EPS);
  }
};

TEST_F(PartOutlines, AHexagonOfWidth1HasItsFlatsAt0433AndItsCornersAt05) {
  std::int32_t n = 0;
  draw_part_hexagon(n, 1.0f);
  ASSERT_EQ(n, 6);
  const std::vector<Segment> s = lines(n);
  expect_segment(s[0], -0.25f, -0.433f, 0.25f, -0.433f);  // bottom flat
  expect_segment(s[1], -0.25f, 0.433f, 0.25f, 0.433f);  // top flat
  expect_segment(s[2], -0.5f, 0, -0.25f, -0.433f);
  expect_segment(s[3], -0.5f, 0, -0.25f, 0.433f);
  expect_segment(s[4], 0.25f, 0.433f, 0.5f, 0);
  expect_segment(s[5], 0.5f, 0, 0.25f, -0.433f);
}

TEST_F(PartOutlines, ASocketOfSizeQuarterHasItsWallsFloorAndPointWhereTheRuleSays) {
  std::int32_t n = 0;
  draw_hex_socket_side_view(n, 0.25f, 0.4f);
  ASSERT_EQ(n, 7);
  const std::vector<Segment> s = lines(n);
  const float top = 0.4f, floor = top - 0.1875f, point = top - 0.25f;
  expect_segment(s[0], -0.1425f, floor, 0.1425f, floor);
  expect_segment(s[1], -0.1425f, floor, -0.1425f, top);
  expect_segment(s[2], -0.07f, floor, -0.07f, top);
  expect_segment(s[3], 0.1425f, floor, 0.1425f, top);
  expect_segment(s[4], 0.07f, floor, 0.07f, top);
  expect_segment(s[5], -0.1425f, floor, 0, point);
  expect_segment(s[6], 0.1425f, floor, 0, point);
}

TEST_F(PartOutlines, TheDriverSizeIsTruncatedNotRounded) {
  float a = 0, b = 0;
  ASSERT_TRUE(screw_recess_size(static_cast<std::int32_t>(2.9f), a, b));
  EXPECT_FLOAT_EQ(a, 0.027f);
  EXPECT_FLOAT_EQ(b, 0.18f);
  EXPECT_FALSE(screw_recess_size(5, a, b));
  EXPECT_FALSE(screw_recess_size(-1, a, b));
  // Driver 2.9 in section: eight lines, the outer ones from B/2 = 0.09.
  std::int32_t n = 0;
  draw_screw_recess_top_view(n, 2, 2.9f, 0.1f);
  ASSERT_EQ(n, 8);
  const std::vector<Segment> s = lines(n);
  expect_segment(s[0], 0.09f, 0.1f, 0.045f, 0.1f - 0.433f * 0.18f);
  expect_segment(s[6], -0.0135f, 0.1f, -0.0135f, 0.1f - 0.09f);
  // A driver past the table draws nothing.
  draw_screw_recess_top_view(n, 1, 7.0f, 0.0f);
  EXPECT_EQ(n, 8);
}

TEST_F(PartOutlines, TheTopViewRecessIsFourArmsOfFiveEntitiesAlongTheAxes) {
  std::int32_t n = 0;
  draw_screw_recess_top_view(n, 1, 3.0f, 0.0f);  // A 0.032, B 0.3
  ASSERT_EQ(n, 20);
  const float half_arm = 0.016f, quarter = 0.075f;
  // Each arm: the arc first, then its two sides parallel to its axis at
  // +-A/2, ending B/4 from the centre.
  const float dirs[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  for (int arm = 0; arm < 4; ++arm) {
    eu04(IBCOM.words[5 * arm]);
    EXPECT_EQ(ENTHDR.entity_type, TYPE_ARC) << arm;
    const std::vector<Segment> s = lines(5 * arm + 3, 5 * arm + 1);
    ASSERT_EQ(s.size(), 2u);
    for (const Segment& side : s) {
      const float ux = dirs[arm][0], uy = dirs[arm][1];
      // Along the axis: the inner end at B/4, across it at +-A/2.
      EXPECT_NEAR(side.x2 * ux + side.y2 * uy, quarter, EPS) << arm;
      EXPECT_NEAR(std::fabs(-side.x2 * uy + side.y2 * ux), half_arm, EPS) << arm;
      EXPECT_NEAR(std::fabs(-side.x1 * uy + side.y1 * ux), half_arm, EPS) << arm;
    }
  }
}

TEST_F(PartOutlines, ASquareStandsOnACornerWithItsDiagonalOnTheAxes) {
  std::int32_t n = 0;
  draw_part_square(n, 2.0f);
  ASSERT_EQ(n, 4);
  const std::vector<Segment> s = lines(n);
  expect_segment(s[0], 0, -1, -1, 0);
  expect_segment(s[1], 0, -1, 1, 0);
  expect_segment(s[2], -1, 0, 0, 1);
  expect_segment(s[3], 0, 1, 1, 0);
}

TEST_F(PartOutlines, TheHexSideViewLeavesTheOriginHigherByItsOffset) {
  std::int32_t n = 0;
  draw_hex_side_view(n, 1.0f, 0.3f, 0.2f);
  ASSERT_EQ(n, 6);
  EXPECT_FLOAT_EQ(CONREAL.real_params[1], Y0 + 0.2f);
  // b 0.5, c 0.25, e 0.2, f 0.433: the lines from the moved origin.
  const std::vector<Segment> s = lines(n);
  ASSERT_EQ(s.size(), 4u);
  const float y = 0.2f;
  expect_segment(s[0], -0.5f, y, -0.5f, y + 0.2f - 0.433f);
  expect_segment(s[1], 0, y, 0, y + 0.2f - 0.433f);
  expect_segment(s[3], -0.25f, y - 0.3f, 0.25f, y - 0.3f);
  // The chamfer arcs: radius b about (-+c, y + e), 240 to 300 degrees.
  const std::vector<float> arc = reals_of(IBCOM.words[4]);
  EXPECT_NEAR(arc[0], 240.0f * 0.017453292f, 1e-5f);
  EXPECT_NEAR(arc[1], 300.0f * 0.017453292f, 1e-5f);
  EXPECT_NEAR(arc[2] - X0, -0.25f, EPS);
  EXPECT_NEAR(arc[3] - Y0, y + 0.2f, EPS);
  EXPECT_NEAR(arc[5], 0.5f, EPS);
}

}  // namespace
