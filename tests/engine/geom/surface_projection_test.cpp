// Projection of points onto surfaces: feet, lines along a direction, borders, the closed-surface wrap and the step
// routines.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/geom/surface_projection.h"
#include "tests/engine/geom/surface_fixture.h"

namespace {

class SurfaceProjection : public SurfaceFixture {
 protected:
  void SetUp() override {
    SurfaceFixture::SetUp();
    CMDSTA.units_scale = 1.0f;
  }

  // The plane z = 0 over x 0..4, y 0..3 (u along x, v along y).
  std::int32_t plane() { return ruled(SURFACE_PLANE, line({0, 0, 0}, {4, 0, 0}), line({0, 3, 0}, {4, 3, 0})); }
  // The cylinder of radius 2 about z, u 0..1 up z from 0 to 1, v 0..2 pi.
  std::int32_t cylinder() { return revolved(SURFACE_CYLINDER, line({2, 0, 0}, {2, 0, 1}), 0, 1); }

  struct Answer {
    std::int32_t status = 99;
    std::array<float, 14> result{};
    float u() const { return result[0]; }
    float v() const { return result[1]; }
    V3 point() const { return {result[2], result[3], result[4]}; }
    V3 normal() const { return {result[5], result[6], result[7]}; }
  };
  Answer project(std::int32_t id, std::int32_t h, std::int32_t f, V3 p, V3 dir = {0, 0, 0},
                 std::array<float, 2> start = {0, 0}, float hint = 0.0f) {
    const std::int32_t request[4] = {id, h, f, 1};
    const float point[7] = {p[0], p[1], p[2], dir[0], dir[1], dir[2], hint};
    Answer a;
    a.result[0] = start[0];
    a.result[1] = start[1];
    project_point_to_surface(request, point, a.result.data(), a.status);
    return a;
  }
};

TEST_F(SurfaceProjection, PointsFallOntoAPlaneAlongItsNormal) {
  const std::int32_t s = plane();
  struct Case {
    V3 p;
    std::int32_t h;
    V3 foot;
    float u, v;
  } cases[] = {
      {{1, 2, 0}, 3, {1, 2, 0}, 0.25f, 2.0f / 3},  // on the plane: found at once
      {{1, 2, 5}, 3, {1, 2, 0}, 0.25f, 2.0f / 3},
      {{3, 0.6f, -2}, 1, {3, 0.6f, 0}, 0.75f, 0.2f},
      {{2, 1.5f, 1}, -3, {2, 1.5f, 0}, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    const Answer a = project(s, c.h, 0, c.p, {0, 0, 0}, {0.4f, 0.4f});
    const std::string what = "h " + std::to_string(c.h) + " at " + std::to_string(c.p[0]);
    EXPECT_EQ(a.status, PROJECT_FOUND) << what;
    expect_near(a.point(), c.foot, 2e-4f, what);
    EXPECT_NEAR(a.u(), c.u, 1e-4f) << what;
    EXPECT_NEAR(a.v(), c.v, 1e-4f) << what;
    EXPECT_NEAR(std::fabs(a.normal()[2]), 1.0f, 1e-5f) << what;
  }
}

TEST_F(SurfaceProjection, LinesAlongADirectionMeetThePlane) {
  const std::int32_t s = plane();
  struct Case {
    V3 p, dir, hit;
  } cases[] = {
      {{1, 2, 5}, {0, 0, -1}, {1, 2, 0}},
      {{0, 2, 1}, {1, 0, -1}, {1, 2, 0}},  // 45 degrees down
      {{3, 1, -2}, {0, 1, 2}, {3, 2, 0}},  // from below, the direction not a unit vector
  };
  for (const Case& c : cases) {
    for (std::int32_t h : {2, 4}) {
      const Answer a = project(s, h, 0, c.p, c.dir);
      EXPECT_EQ(a.status, PROJECT_FOUND) << h;
      expect_near(a.point(), c.hit, 2e-4f, "mode " + std::to_string(h));
    }
  }
}

TEST_F(SurfaceProjection, ADirectionParallelToThePlaneFindsNothing) {
  const std::int32_t s = plane();
  for (std::int32_t f : {0, 1}) {
    for (std::int32_t h : {2, 4, -4}) {
      const Answer a = project(s, h, f, {1, 1, 1}, {1, 0, 0}, {0.5f, 0.5f});
      EXPECT_EQ(a.status, PROJECT_NOT_FOUND) << "h " << h << " f " << f;
    }
  }
  // With f = 1 a point lying in the plane is taken to its foot instead.
  const Answer a = project(s, 4, 1, {1, 1, 0}, {1, 0, 0});
  EXPECT_EQ(a.status, PROJECT_FOUND);
  expect_near(a.point(), {1, 1, 0}, 2e-4f, "in the plane");
}

TEST_F(SurfaceProjection, AFootBeyondTheRectangleStopsOnTheBorder) {
  const std::int32_t s = plane();
  // The foot of (6, 1, 2) lies beyond x = 4 (u = 1).
  for (std::int32_t h : {3, -3}) {
    const Answer a = project(s, h, 0, {6, 1, 2}, {0, 0, 0}, {0.5f, 0.5f});
    EXPECT_EQ(a.status, PROJECT_FOUND_AT_BORDER) << h;
    EXPECT_NEAR(a.u(), 1.0f, 1e-4f) << h;
    // The search stops where it reached the border: on the edge x = 4 of the plane.
    EXPECT_NEAR(a.point()[0], 4.0f, 1e-4f) << h;
    EXPECT_NEAR(a.point()[2], 0.0f, 1e-6f) << h;
  }
}

TEST_F(SurfaceProjection, ParametersComeBackInTheRangeTheModeAsks) {
  const std::int32_t s = cylinder();
  // (0, 5, 0.5) has its foot at (0, 2, 0.5): u 0.5, v a quarter turn.
  const Answer own = project(s, 1, 0, {0, 5, 0.5f});
  EXPECT_EQ(own.status, PROJECT_FOUND);
  EXPECT_NEAR(own.u(), 0.5f, 1e-4f);
  EXPECT_NEAR(own.v(), kPi / 2, 1e-4f);
  expect_near(own.point(), {0, 2, 0.5f}, 2e-4f, "own range");
  const Answer unit_range = project(s, 3, 0, {0, 5, 0.5f});
  EXPECT_EQ(unit_range.status, PROJECT_FOUND);
  EXPECT_NEAR(unit_range.u(), 0.5f, 1e-4f);
  EXPECT_NEAR(unit_range.v(), 0.25f, 1e-4f);
  // A start given in the surface's own range for mode -1.
  const Answer given = project(s, -1, 0, {5, 0.01f, 0.25f}, {0, 0, 0}, {0.25f, 0.2f});
  EXPECT_EQ(given.status, PROJECT_FOUND);
  expect_near(given.point(), {2, 0.004f, 0.25f}, 2e-4f, "from a given start");
}

TEST_F(SurfaceProjection, ASurfaceClosedInVWrapsAcrossItsSeam) {
  const std::int32_t s = cylinder();
  // From v = 0.9 (324 degrees) to a foot at 18 degrees, v = 0.05: across v = 1.
  const float a18 = 0.05f * 2 * kPi;
  const V3 p = {5 * std::cos(a18), 5 * std::sin(a18), 0.5f};
  const Answer wrapped = project(s, -3, 2, p, {0, 0, 0}, {0.5f, 0.9f});
  EXPECT_EQ(wrapped.status, PROJECT_FOUND);
  EXPECT_NEAR(wrapped.v(), 0.05f, 1e-4f);
  expect_near(wrapped.point(), {2 * std::cos(a18), 2 * std::sin(a18), 0.5f}, 2e-4f, "wrapped");
  // Not marked closed, the same search stops at the seam.
  const Answer held = project(s, -3, 0, p, {0, 0, 0}, {0.5f, 0.9f});
  EXPECT_EQ(held.status, PROJECT_FOUND_AT_BORDER);
  EXPECT_NEAR(held.v(), 1.0f, 1e-4f);
}

TEST_F(SurfaceProjection, ASurfaceIdThatNamesNoEntityFindsNothing) {
  for (std::int32_t id : {0, -4, 99999}) EXPECT_EQ(project(id, 3, 0, {1, 2, 3}).status, PROJECT_NOT_FOUND) << id;
}

TEST_F(SurfaceProjection, ModeZeroDoesNothing) {
  const std::int32_t s = plane();
  const Answer a = project(s, 0, 0, {1, 2, 3}, {0, 0, 0}, {0.7f, 0.8f});
  EXPECT_EQ(a.status, PROJECT_FOUND);
  EXPECT_EQ(a.u(), 0.7f);
  EXPECT_EQ(a.v(), 0.8f);
}

TEST_F(SurfaceProjection, TheStepCutsAtTheBorders) {
  const float square[4] = {0, 0, 1, 1};
  const float a[2] = {0.5f, 0.5f};
  struct Case {
    std::array<float, 2> b, cut;
    std::int32_t side;
  } cases[] = {
      {{1.5f, 0.5f}, {1, 0.5f}, 3},    {{0.5f, -0.5f}, {0.5f, 0}, 2},           {{1.5f, 1.5f}, {1, 1}, 3},
      {{-0.5f, 2.5f}, {0.25f, 1}, 4},  {{1.00001f, 0.5f}, {1.00001f, 0.5f}, 0},  // within the tolerance of the border
      {{0.2f, 0.9f}, {0.2f, 0.9f}, 0},
  };
  for (const Case& c : cases) {
    float b[2] = {c.b[0], c.b[1]};
    std::int32_t side = -7;
    clip_uv_step(square, a, b, side);
    EXPECT_EQ(side, c.side) << c.b[0] << ", " << c.b[1];
    EXPECT_NEAR(b[0], c.cut[0], 1e-6f) << c.b[0] << ", " << c.b[1];
    EXPECT_NEAR(b[1], c.cut[1], 1e-6f) << c.b[0] << ", " << c.b[1];
  }
}

TEST_F(SurfaceProjection, TheParameterStepLearnsTheLengthPerParameter) {
  const std::int32_t s = plane();
  const std::int32_t first[2] = {-4, s};
  CMDSTA.surf_u = 0.5f;
  CMDSTA.surf_v = 0.5f;
  (void)evsxx(first);  // S = (2, 1.5, 0)
  float uv[2] = {0, 0};
  std::int32_t idx = 9;
  const float target[4] = {3, 1.5f, 0, 0.1f};
  surface_uv_step(1, 1, target, uv, idx);
  // The first step is 0.1 long in parameters, all of it along u.
  EXPECT_EQ(idx, 0);
  EXPECT_NEAR(uv[0], 0.6f, 1e-6f);
  EXPECT_NEAR(uv[1], 0.5f, 1e-6f);
  // From S = (2.4, 1.5, 0) the second step learns 4 length units per unit of
  // u and lands on the target.
  const std::int32_t again[2] = {4, s};
  CMDSTA.surf_u = uv[0];
  CMDSTA.surf_v = uv[1];
  (void)evsxx(again);
  surface_uv_step(2, 1, target, uv, idx);
  EXPECT_EQ(idx, 0);
  EXPECT_NEAR(uv[0], 0.75f, 1e-5f);

  // A long first step is cut at u = 1; from there the next one is refused.
  CMDSTA.surf_u = 0.9f;
  CMDSTA.surf_v = 0.5f;
  (void)evsxx(again);
  const float far[4] = {5.6f, 1.5f, 0, 0.5f};
  surface_uv_step(1, 1, far, uv, idx);
  EXPECT_EQ(idx, 3);
  EXPECT_NEAR(uv[0], 1.0f, 1e-6f);
  CMDSTA.surf_u = uv[0];
  CMDSTA.surf_v = uv[1];
  (void)evsxx(again);
  surface_uv_step(2, 1, far, uv, idx);
  EXPECT_EQ(idx, 7);
  EXPECT_EQ(uv[0], 1.0f);
  EXPECT_NEAR(uv[1], 0.5f, 1e-6f);
  // With clipping off the step runs on past the border.
  CMDSTA.surf_u = 0.9f;
  (void)evsxx(again);
  surface_uv_step(1, 0, far, uv, idx);
  EXPECT_EQ(idx, 0);
  EXPECT_NEAR(uv[0], 1.4f, 1e-5f);
}

}  // namespace
