// Turn tests, circles through three points, planes and chain orientation.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/geom/turn_tests.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/saved_state.h"
#include "tests/engine/geom/geom_store_fixture.h"

namespace {

constexpr float kPi = 3.1415927f;

TEST(TurnTests, ThreePointTurns) {
  struct Case {
    const char* what;
    std::array<float, 6> tri;
    std::int32_t ccw;
  } cases[] = {
      {"counter-clockwise", {0, 0, 1, 0, 0, 1}, 1},
      {"clockwise", {0, 0, 0, 1, 1, 0}, 0},
      {"on one line", {0, 0, 1, 1, 3, 3}, 1},
      {"two points the same", {2, 2, 2, 2, 5, 1}, 1},
  };
  for (const auto& c : cases) {
    std::int32_t ccw = -1;
    gm36(c.tri.data(), ccw);
    EXPECT_EQ(ccw, c.ccw) << c.what;
    // The sign test takes its points from words 0-1, 3-4 and 5-6 and turns
    // about the middle one: (F - M) x (L - M) has the opposite sense.
    const float rec[7] = {c.tri[2], c.tri[3], 99, c.tri[0], c.tri[1], c.tri[4], c.tri[5]};
    std::int32_t sign = 0;
    turn_sign_of_three_points(rec, sign);
    const float m[2] = {c.tri[0], c.tri[1]};
    const float z = (c.tri[2] - m[0]) * (c.tri[5] - m[1]) - (c.tri[3] - m[1]) * (c.tri[4] - m[0]);
    EXPECT_EQ(sign, z >= 0 ? 1 : -1) << c.what;
  }
  std::int32_t sign = 0;
  const float left_turn[7] = {1, 0, 99, 0, 0, 0, 1};  // F (1, 0), M (0, 0), L (0, 1)
  turn_sign_of_three_points(left_turn, sign);
  EXPECT_EQ(sign, 1);
  const float right_turn[7] = {0, 1, 99, 0, 0, 1, 0};
  turn_sign_of_three_points(right_turn, sign);
  EXPECT_EQ(sign, -1);
}

// Whether an angle lies on the arc from a to b: the three unit-circle
// points then do not turn counter-clockwise.
TEST(TurnTests, AnglesOnTheUnitCircle) {
  struct Case {
    float a, b, c;
    std::int32_t ccw;
  } cases[] = {
      {0, kPi / 2, kPi / 4, 0},  // inside a quarter arc
      {0, kPi / 2, kPi, 1},  // outside it
      {kPi / 4, 7 * kPi / 4, kPi, 0},  // inside an arc of more than half a turn
      {kPi / 4, 7 * kPi / 4, 0.1f, 1},  // in its gap
      {7 * kPi / 4, kPi / 4, 0.1f, 0},  // an arc across the zero angle
  };
  for (const auto& c : cases) {
    std::int32_t ccw = -1;
    angles_turn_counterclockwise(c.a, c.b, c.c, ccw);
    EXPECT_EQ(ccw, c.ccw) << c.a << " " << c.b << " " << c.c;
  }
}

TEST(TurnTests, CircleThroughThreePoints) {
  struct Case {
    std::array<float, 6> tri;
    std::int32_t flag;
    std::array<float, 3> out;
  } cases[] = {
      {{0, 0, 1, 1, 2, 0}, 0, {1, 0, 1}},    {{2, 0, 0, 2, -2, 0}, 0, {0, 0, 2}},
      {{5, 3, 5, 7, 7, 5}, 0, {5, 5, 2}},    {{0, 0, 1, 1, 3, 3}, 1, {-7, -7, -7}},  // on one line: out unchanged
      {{1, 1, 1, 1, 1, 1}, 1, {-7, -7, -7}},
  };
  for (const auto& c : cases) {
    std::array<float, 3> out = {-7, -7, -7};
    std::int32_t flag = -1;
    gm37(c.tri.data(), out.data(), flag);
    EXPECT_EQ(flag, c.flag);
    EXPECT_EQ(out, c.out);
  }
}

TEST(TurnTests, RotationAndPointAlongADirection) {
  float p[2] = {2, 1};
  const float c[2] = {1, 1};
  gm34(p, c, kPi / 2);
  EXPECT_NEAR(p[0], 1.0f, 1e-6f);
  EXPECT_NEAR(p[1], 2.0f, 1e-6f);
  gm34(p, c, -kPi / 2);  // both words are turned from the old pair
  EXPECT_NEAR(p[0], 2.0f, 1e-6f);
  EXPECT_NEAR(p[1], 1.0f, 1e-6f);

  const float q[2] = {1, 2}, d[2] = {3, -1};
  float out[2];
  gm51(q, 2, d, out);
  EXPECT_EQ(out[0], 7.0f);
  EXPECT_EQ(out[1], 0.0f);
}

TEST(TurnTests, DoubleGuard) {
  const double least = 9.999999974752427e-07;
  struct Case {
    double x, want;
  } cases[] = {{0, least}, {-1e-7, -least}, {5e-7, least}, {-2, -2}, {1e-5, 1e-5}, {least, least}};
  for (const auto& c : cases) EXPECT_EQ(min_magnitude_d(c.x), c.want) << c.x;
}

TEST(TurnTests, Planes) {
  const float n[3] = {0, 0, 2}, p[3] = {1, 2, 3};
  std::array<float, 4> plane{};
  gm43(n, p, plane.data());
  EXPECT_EQ(plane, (std::array<float, 4>{0, 0, 2, -6}));

  // x + y + 2 z - 6 = 0; a vertical plane lifts nothing.
  const float pts[4] = {1, 1, 4, 2};
  float out[6];
  const float sloped[4] = {1, 1, 2, -6};
  lift_points_to_plane(2, pts, sloped, out);
  EXPECT_EQ(std::to_array(out), (std::array<float, 6>{1, 1, 2, 4, 2, 0}));
  const float vertical[4] = {1, 1, 0, -6};
  lift_points_to_plane(2, pts, vertical, out);
  EXPECT_EQ(out[2], 0.0f);
  EXPECT_EQ(out[5], 0.0f);
  EXPECT_EQ(out[3], 4.0f);
  // In place.
  float buf[9] = {1, 1, 4, 2, 0, 6};
  lift_points_to_plane(3, buf, sloped, buf);
  EXPECT_EQ(std::to_array(buf), (std::array<float, 9>{1, 1, 2, 4, 2, 0, 0, 6, 0}));

  float xy[9] = {1, 2, 3, 4, 5, 6, 99, 99, 99};
  widen_xy_to_xyz(3, xy, 7);
  EXPECT_EQ(std::to_array(xy), (std::array<float, 9>{1, 2, 7, 3, 4, 7, 5, 6, 7}));
}

TEST(TurnTests, PlanesInTheOtherConvention) {
  const CmdstaBlock saved = CMDSTA;
  CMDSTA.section_length = 0.5f;
  const float q[6] = {1, 2, 3, 0, 0, 1};
  std::array<float, 3> p{};
  std::array<float, 4> plane{};
  plane_at_offset_along_axis(2, q, p.data(), plane.data());
  EXPECT_EQ(p, (std::array<float, 3>{1, 2, 4}));
  EXPECT_EQ(plane, (std::array<float, 4>{0, 0, 2, 8}));
  CMDSTA = saved;

  const float a[4] = {1, 0, 0, 1}, b[4] = {0, 1, 0, 2}, c[4] = {0, 0, 1, 3};
  std::array<float, 3> x{};
  three_plane_point(a, b, c, x.data());
  EXPECT_EQ(x, (std::array<float, 3>{1, 2, 3}));
  const float slanted[4] = {1, 1, 0, 3};  // x + y = 3 with x = 1 and z = 3
  three_plane_point(a, slanted, c, x.data());
  EXPECT_EQ(x, (std::array<float, 3>{1, 2, 3}));
  // Parallel planes: the guarded divisor, finite results.
  const float z1[4] = {0, 0, 1, 1}, z2[4] = {0, 0, 1, 2}, z3[4] = {0, 0, 1, 3};
  three_plane_point(z1, z2, z3, x.data());
  for (float v : x) EXPECT_TRUE(std::isfinite(v));
}

TEST(TurnTests, AxisTriangle) {
  struct Case {
    const char* what;
    std::array<float, 6> line;
    std::array<float, 3> centre;
  } cases[] = {
      {"along z", {0, 0, 0, 0, 0, 10}, {0, 0, 8}},
      {"along x", {0, 0, 0, 10, 0, 0}, {8, 0, 0}},
      {"slanted", {1, 2, 3, 4, 6, 15}, {4 - 2 * 3 / 13.0f, 6 - 2 * 4 / 13.0f, 15 - 2 * 12 / 13.0f}},
  };
  const float s[2] = {2, 1};
  for (const auto& c : cases) {
    float out[9];
    make_axis_triangle(c.line.data(), s, out);
    float d[3];
    vsub(c.line.data() + 3, c.line.data(), d);
    for (int v = 0; v < 3; ++v) {
      float r[3];
      vsub(out + 3 * v, c.centre.data(), r);
      EXPECT_NEAR(std::sqrt(dot(r, r)), 1.0f, 1e-5f) << c.what << " vertex " << v;
      EXPECT_NEAR(dot(r, d), 0.0f, 1e-4f) << c.what << " vertex " << v;
      float side[3];
      vsub(out + 3 * v, out + 3 * ((v + 1) % 3), side);
      EXPECT_NEAR(std::sqrt(dot(side, side)), std::sqrt(3.0f), 1e-5f) << c.what << " side " << v;
    }
  }
  float out[9];
  const float along_z[6] = {0, 0, 0, 0, 0, 10};
  make_axis_triangle(along_z, s, out);
  EXPECT_EQ(out[0], 1.0f);  // the first vertex along x for a line along z
  EXPECT_EQ(out[1], 0.0f);
  const float along_x[6] = {0, 0, 0, 10, 0, 0};
  make_axis_triangle(along_x, s, out);
  const float want_x[9] = {8, 1, 0, 8, -0.5f, 0.8660254f, 8, -0.5f, -0.8660254f};
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(out[i], want_x[i], 1e-6f) << i;
  // A line without length: the triangle stands at its end, no division by 0.
  const float point[6] = {1, 1, 1, 1, 1, 1};
  make_axis_triangle(point, s, out);
  const float want_point[9] = {2, 1, 1, 0.5f, 1.8660254f, 1, 0.5f, 0.1339746f, 1};
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(out[i], want_point[i], 1e-6f) << i;
}

class PlaneOfEntity : public GeomStoreFixture {};

// The plane engine stores its normal through the view-to-model point
// mapping; the reader takes it back with the model-to-view mapping.
TEST_F(PlaneOfEntity, CoefficientsOfCreationInTheSameView) {
  VIEWST.current_view = front_;
  const float normal[3] = {0, 1, 0};
  float stored[3];
  map05(normal, stored);
  std::vector<float> reals = {0, 0, 1, 1, 0, 1, 0, 1, stored[0], stored[1], stored[2], -4};
  const std::int32_t id = make_curve({.type = 18, .view = front_, .ints = {0, 0}, .reals = reals});
  std::array<float, 4> plane{};
  plane_equation_of_entity(id, plane.data());
  EXPECT_EQ(plane, (std::array<float, 4>{0, 1, 0, -4}));
  EXPECT_EQ(ENTHDR.entity_type, 18);
}

}  // namespace

class ChainOrientation : public GeomStoreFixture {
 protected:
  std::int32_t line(float x1, float y1, float x2, float y2) {
    return make_curve({.type = 2, .ints = {}, .reals = {0, 1, x1, y1, 0, x2, y2, 0}});
  }
};

TEST_F(ChainOrientation, MembersRunOnFromTheEndBefore) {
  struct Seg {
    float x1, y1, x2, y2;
  };
  struct Case {
    const char* what;
    std::vector<Seg> segs;
    std::vector<int> signs;  // of the ids on return
  } cases[] = {
      {"in order", {{0, 0, 1, 0}, {1, 0, 2, 0}}, {1, 1}},
      {"first backwards", {{1, 0, 0, 0}, {1, 0, 2, 0}}, {-1, 1}},
      {"second backwards", {{0, 0, 1, 0}, {2, 0, 1, 0}}, {1, -1}},
      {"first two backwards", {{1, 0, 0, 0}, {2, 0, 1, 0}, {2, 0, 2, 1}}, {-1, -1, 1}},
      // The end of the first lies nearer the far end of the second, but its
      // start lies nearer the second's start: the first is turned.
      {"first turned by the near end", {{0, 0, 2, 0}, {-0.1f, 0.5f, 3, 0.5f}}, {-1, 1}},
      // A tie keeps the later member as it runs.
      {"tie", {{0, 0, 1, 0}, {1, 1, 1, -1}}, {1, 1}},
      {"one member", {{1, 0, 0, 0}}, {1}},
  };
  for (const auto& c : cases) {
    std::vector<std::int32_t> ids;
    for (const auto& s : c.segs) ids.push_back(line(s.x1, s.y1, s.x2, s.y2));
    std::vector<std::int32_t> got = ids;
    orient_line_chain(static_cast<std::int32_t>(got.size()), got.data());
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(got[i], c.signs[i] * ids[i]) << c.what << " member " << i;
  }
}

// An id that is negative already runs backwards; it is turned back when the
// chain needs the member the other way.
TEST_F(ChainOrientation, NegativeIdsRunBackwards) {
  const std::int32_t a = line(0, 0, 1, 0), b = line(1, 0, 2, 0);
  std::int32_t ids[2] = {-a, b};
  orient_line_chain(2, ids);
  EXPECT_EQ(ids[0], a);
  EXPECT_EQ(ids[1], b);
}

// The ends are compared in the current view: the line (0, 5, 0)-(0, 0, 0)
// leads into (0, 0, 0)-(1, 0, 0) from the top, but is seen end-on from the
// front, where its start ties with its end and the tie turns it.
TEST_F(ChainOrientation, EndsInTheCurrentView) {
  const std::int32_t a = line(0, 5, 0, 0), b = line(0, 0, 1, 0);
  std::int32_t ids[2] = {a, b};
  orient_line_chain(2, ids);
  EXPECT_EQ(ids[0], a);
  EXPECT_EQ(ids[1], b);
  VIEWST.current_view = front_;
  orient_line_chain(2, ids);
  EXPECT_EQ(ids[0], -a);
  EXPECT_EQ(ids[1], b);
}
