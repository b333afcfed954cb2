// Tangent points from a point and parallel to a direction, and the side of a curve.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "engine/geom/entity_layouts.h"
#include "engine/geom/tangent_points.h"
#include "engine/store/saved_state.h"
#include "tests/engine/geom/geom_store_fixture.h"

namespace {

// Checks tangent points on curves whose answers follow from plain geometry: circles, a parabola,
// an ellipse and a straight string. Tangents are sought from a point and parallel to a direction,
// and a last test asks on which side of a point a curve lies. Both tangent queries write two x, y
// pairs into four reals and report the outcome in a separate count or flag, so the tests check the
// two together.
constexpr float kPi = 3.1415927f;

using Out = std::array<float, 4>;

class TangentPoints : public GeomStoreFixture {
 protected:
  void SetUp() override {
    GeomStoreFixture::SetUp();
    // The circle case at 1.0004 is 0.0004 off the curve: inside this tolerance, but far outside
    // the point tolerance set below.
    CMDSTA.chord_tolerance = 0.001f;
    CMDSTA.point_tolerance = 0.000001f;
    CMDSTA.deg_to_rad = kPi / 180.0f;
  }

  std::int32_t make_conic(std::int32_t kind, float a, float b, float r0, float r1) {
    // r0 and r1 are the parameter range, where 0..1 takes the ellipse all round. a and b are the
    // sizes.
    return make_curve({TYPE_CONIC, 0, 0, {kind}, {r0, r1, 0, 0, 0, 0, 0, 0, 0, a, b, 0, 1}});
  }

  static void expect_out(const Out& got, const Out& want, float tol, const char* what) {
    // Compares all four reals whatever the count, which also catches output written when there is
    // no tangent.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], tol) << what << " [" << i << "]";
  }
};

TEST_F(TangentPoints, FromAPointToACircle) {
  const std::int32_t unit = make_curve({TYPE_ARC, 0, 0, {}, {0, 2 * kPi, 0, 0, 0, 1}});
  const float s60 = std::sqrt(3.0f) / 2;
  // Marks output the call has not written. From inside the circle the count is 0 and these values
  // must remain.
  const Out untouched = {-9, -9, -9, -9};
  struct Case {
    const char* what;
    std::array<float, 2> p;
    std::int32_t count;
    // From distance 2 to radius 1 the cosine is 1/2, so the touch points lie 60 degrees either
    // side, the counter-clockwise one first: from (0, -2) that is the point at -30 degrees. For a
    // point on the curve the count is -1, and the second pair is the point plus a tangent vector,
    // here (1, 0) + (0, -1).
    Out want;
  } cases[] = {
      {"distance 2 on +x: 60 degrees either side", {2, 0}, 2, {0.5f, s60, 0.5f, -s60}},
      {"distance 2 on -y", {0, -2}, 2, {s60, -0.5f, -s60, -0.5f}},
      {"inside", {0.5f, 0}, 0, untouched},
      {"on the circle", {1, 0}, -1, {1, 0, 1, -1}},
      {"on the circle within the tolerance", {1.0004f, 0}, -1, {1.0004f, 0, 1.0004f, -1.0004f}},
  };
  for (const Case& c : cases) {
    Out out = untouched;
    std::int32_t count = 99;
    tangent_points_to_curve(c.p.data(), unit, out.data(), count);
    EXPECT_EQ(count, c.count) << c.what;
    expect_out(out, c.want, 1e-6f, c.what);
  }

  // A circle of radius 2 seen from another view, its centre moved into the
  // current one: the tangent from p is perpendicular to the radius.
  const std::int32_t other = make_curve({TYPE_ARC, 0, front_, {}, {0, 2 * kPi, 13, 24, 30, 2}});
  const std::array<float, 2> p = {7, 0};  // its centre is model (3, 0, 4): distance 4
  Out out{};
  std::int32_t count = 0;
  tangent_points_to_curve(p.data(), other, out.data(), count);
  EXPECT_EQ(count, 2);
  // The touch points are (4, +-1.732), where the dot product is 1 * -3 + 3 = 0. The checks hold in
  // either order of the two.
  for (int i = 0; i < 2; ++i) {
    const float tx = out[2 * i], ty = out[2 * i + 1];
    EXPECT_NEAR((tx - 3) * (tx - p[0]) + ty * (ty - p[1]), 0, 1e-5f);
    EXPECT_NEAR(std::hypot(tx - 3, ty), 2, 1e-5f);
  }
}

TEST_F(TangentPoints, FromAPointToSteppedCurves) {
  // Parabola x = y^2: the tangents from (-1, 0) touch it at (1, -1) and (1, 1).
  const std::int32_t parabola = make_conic(CONIC_PARABOLA, 1, 1, -2, 2);
  // Ellipse of sizes 2 and 1: from (4, 0) it is touched at (1, +-0.866).
  const std::int32_t ellipse = make_conic(CONIC_ELLIPSE, 2, 1, 0, 1);
  // The tangent of the parabola at (y^2, y) runs along (2y, 1). A line from (-1, 0) follows it
  // where y^2 + 1 = 2y^2, so y = +-1. At (4, 2), on the curve, the vector is (4, 1) and the second
  // pair becomes (8, 3).
  struct Case {
    const char* what;
    std::int32_t id;
    std::array<float, 2> p;
    std::int32_t count;
    Out want;
    float tol;
  } cases[] = {
      {"parabola", parabola, {-1, 0}, 2, {1, -1, 1, 1}, 1e-6f},
      {"ellipse all round", ellipse, {4, 0}, 2, {1, 0.8660254f, 1, -0.8660254f}, 5e-3f},
      {"on the parabola", parabola, {4, 2}, -1, {4, 2, 8, 3}, 1e-3f},
  };
  for (const Case& c : cases) {
    Out out{};
    std::int32_t count = 99;
    tangent_points_to_curve(c.p.data(), c.id, out.data(), count);
    EXPECT_EQ(count, c.count) << c.what;
    expect_out(out, c.want, c.tol, c.what);
  }

  // A straight string: no tangent passes through (1, 1); both passes end
  // without a solution and leave their last points.
  const std::int32_t string = make_curve({TYPE_2D_STRING, 0, 0, {2}, {1, 2, 0, 0, 0, 4, 0}});
  Out out{};
  // Preset to a value that is no valid count, so the 0 below has to come from the call.
  std::int32_t count = 99;
  const std::array<float, 2> p = {1, 1};
  tangent_points_to_curve(p.data(), string, out.data(), count);
  EXPECT_EQ(count, 0);

  // A conic of damaged sizes ends its passes.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN compares false with every number, so a pass that ended only on a true comparison would run
  // forever. The call must return, with no tangent found.
  const std::int32_t damaged = make_conic(CONIC_HYPERBOLA, nan, nan, 0, 1);
  tangent_points_to_curve(p.data(), damaged, out.data(), count);
  EXPECT_EQ(count, 0);
}

TEST_F(TangentPoints, ParallelToADirection) {
  // Centre (1, 2) and radius 3: tangents along x touch at y = 2 +- 3, tangents along y at x = 1 +-
  // 3.
  const std::int32_t circle = make_curve({TYPE_ARC, 0, 0, {}, {0, 2 * kPi, 1, 2, 0, 3}});
  const std::int32_t parabola = make_conic(CONIC_PARABOLA, 1, 1, -2, 2);
  const std::int32_t ellipse = make_conic(CONIC_ELLIPSE, 2, 1, 0, 1);
  const std::int32_t string = make_curve({TYPE_2D_STRING, 0, 0, {2}, {1, 2, 0, 0, 0, 4, 0}});
  struct Case {
    const char* what;
    std::int32_t id;
    std::array<float, 2> dir;
    // 0 when a tangent point was found, 1 when the passes ended without one.
    std::int32_t flag;
    // Along (2, 1) the parabola has a single touch point, y = 1, which fills both pairs. The
    // string from (0, 0) to (4, 0) never runs along y, and its last points lie 0.8 beyond either
    // end, a fifth of its length.
    Out want;
    float tol;
  } cases[] = {
      {"circle, along x", circle, {1, 0}, 0, {1, 5, 1, -1}, 1e-6f},
      {"circle, along y", circle, {0, 1}, 0, {-2, 2, 4, 2}, 1e-6f},
      {"parabola", parabola, {2, 1}, 0, {1, 1, 1, 1}, 1e-6f},
      {"ellipse", ellipse, {1, 0}, 0, {0, 1, 0, -1}, 5e-3f},
      {"string that never turns: the last points", string, {0, 1}, 1, {4.8f, 0, -0.8f, 0}, 1e-5f},
  };
  for (const Case& c : cases) {
    Out out{};
    std::int32_t flag = 99;
    tangent_points_parallel_to(c.dir.data(), c.id, out.data(), flag);
    EXPECT_EQ(flag, c.flag) << c.what;
    expect_out(out, c.want, c.tol, c.what);
  }
}

TEST_F(TangentPoints, SideOfTheCurve) {
  const std::array<float, 2> origin = {0, 0};
  struct Case {
    const char* what;
    std::array<float, 3> at;
    // The larger of the x and y distances picks the axis: 1007 left, 1008 right, 1009 below, 1010
    // above. A tie, as at (3, 3), goes to left or right.
    std::int32_t code;
  } cases[] = {
      {"right", {5, 1, 0}, 1008},
      {"left", {-5, 1, 0}, 1007},
      {"above", {1, 5, 0}, 1010},
      {"below", {1, -5, 0}, 1009},
      {"diagonal up right", {3, 3, 0}, 1008},
      {"diagonal down left", {-3, -3, 0}, 1007},
  };
  for (const Case& c : cases) {
    const std::int32_t point = make_curve({TYPE_POINT, 0, 0, {}, {c.at[0], c.at[1], c.at[2]}});
    std::int32_t code = 0;
    curve_side_code(point, origin.data(), code);
    EXPECT_EQ(code, c.code) << c.what;
  }
  // An arc wholly to the right of the point.
  const std::int32_t arc = make_curve({TYPE_ARC, 0, 0, {}, {0, kPi, 10, 0, 0, 1}});
  std::int32_t code = 0;
  curve_side_code(arc, origin.data(), code);
  EXPECT_EQ(code, 1008);
}

}  // namespace
