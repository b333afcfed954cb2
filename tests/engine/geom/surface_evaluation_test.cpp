// Surface evaluation of every surface family: points, tangents, normals, the parameter mapping and bad data.
//
// Sections: the fixture and the surfaces it builds; evaluation cases of each
// family; the property table over every type; damaged data.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/geom/surface_evaluation.h"
#include "tests/engine/geom/surface_fixture.h"

namespace {

// ---- The fixture and the surfaces it builds ------------------------------------------

class SurfaceEvaluation : public SurfaceFixture {};

// ---- Evaluation cases of each family --------------------------------------------------

TEST_F(SurfaceEvaluation, RuledSurfaceLiesOnItsTwoLinesAtTheEdgesOfV) {
  const std::int32_t s = ruled(SURFACE_RULED, line({0, 0, 0}, {10, 0, 0}), line({0, 0, 2}, {10, 0, 2}));
  struct Case {
    float u, v;
    V3 point;
  } cases[] = {{0.0f, 0.0f, {0, 0, 0}}, {0.3f, 0.0f, {3, 0, 0}}, {1.0f, 0.0f, {10, 0, 0}},
               {0.3f, 1.0f, {3, 0, 2}}, {0.8f, 1.0f, {8, 0, 2}}, {0.5f, 0.25f, {5, 0, 0.5f}}};
  for (const Case& c : cases) {
    const Result r = eval(-2, s, c.u, c.v);
    expect_near(r.point, c.point, 1e-5f, "u " + std::to_string(c.u) + " v " + std::to_string(c.v));
    // Tu along +x, Tv along +z: the normal Tu x Tv is -y.
    expect_near(r.tu, {1, 0, 0}, 1e-4f, "tu");
    expect_near(r.tv, {0, 0, 1}, 1e-5f, "tv");
    expect_near(r.normal, {0, -1, 0}, 1e-5f, "normal");
  }
}

TEST_F(SurfaceEvaluation, PlaneBetweenEdgesThatMeetStillHasAUnitNormal) {
  // Both edges start at the origin: the ruling at u = 0 has no length.
  const std::int32_t s = ruled(SURFACE_PLANE, line({0, 0, 0}, {1, 0, 0}), line({0, 0, 0}, {0, 1, 0}));
  for (float v : {0.0f, 0.5f, 1.0f}) {
    const Result r = eval(-2, s, 0.0f, v);
    expect_near(r.point, {0, 0, 0}, 1e-6f, "apex");
    expect_near(r.normal, {0, 0, 1}, 1e-5f, "normal at v " + std::to_string(v));
  }
}

TEST_F(SurfaceEvaluation, SpherePolesHaveUnitNormalsAlongTheAxis) {
  const std::int32_t s = sphere();
  struct Case {
    float u;
    V3 point;
  } cases[] = {{kPi / 2, {0, 0, 3}}, {-kPi / 2, {0, 0, -3}}};
  for (const Case& c : cases) {
    for (float v : {0.0f, 1.0f, 4.0f}) {
      const Result r = eval(-2, s, c.u, v);
      expect_near(r.point, c.point, 1e-5f, "pole");
      EXPECT_NEAR(length(r.normal), 1.0f, 1e-5f) << c.u << " " << v;
      // At a pole the normal lies along the axis.
      EXPECT_NEAR(std::fabs(r.normal[2]), 1.0f, 1e-4f) << c.u << " " << v;
      EXPECT_NEAR(length(r.tu), 1.0f, 1e-5f);
      EXPECT_NEAR(length(r.tv), 1.0f, 1e-5f);
    }
  }
}

TEST_F(SurfaceEvaluation, SphereEquatorPointsAndOutwardNormal) {
  const std::int32_t s = sphere();
  struct Case {
    float v;
    V3 point;
  } cases[] = {{0.0f, {3, 0, 0}}, {kPi / 2, {0, 3, 0}}, {kPi, {-3, 0, 0}}, {3 * kPi / 2, {0, -3, 0}}};
  for (const Case& c : cases) {
    const Result r = eval(-2, s, 0.0f, c.v);
    expect_near(r.point, c.point, 2e-5f, "v " + std::to_string(c.v));
    // Tu runs towards +z, Tv round the axis: their cross product is radial.
    const V3 radial_dir = {c.point[0] / 3, c.point[1] / 3, 0};
    const float along = r.normal[0] * radial_dir[0] + r.normal[1] * radial_dir[1];
    EXPECT_NEAR(std::fabs(along), 1.0f, 1e-4f) << c.v;
  }
}

TEST_F(SurfaceEvaluation, UnitSquareRequestMapsIntoTheRectangleAndGivesUVBack) {
  const std::int32_t s = sphere();
  // (0.5, 0.25) of the square is u = 0, v = pi/2 of the rectangle.
  for (std::int32_t k : {-3, 3, -4, 4}) {
    const Result r = eval(k, s, 0.5f, 0.25f);
    EXPECT_EQ(CMDSTA.surf_u, 0.5f) << k;
    EXPECT_EQ(CMDSTA.surf_v, 0.25f) << k;
    expect_near(r.point, {0, 3, 0}, 2e-5f, "k " + std::to_string(k));
  }
  // abs(k) = 4 leaves unit tangents, abs(k) = 3 the worker's own.
  const Result four = eval(-4, s, 0.5f, 0.25f);
  EXPECT_NEAR(length(four.tv), 1.0f, 1e-5f);
  const Result three = eval(-3, s, 0.5f, 0.25f);
  EXPECT_EQ(three.status, 0);
}

TEST_F(SurfaceEvaluation, TypeTwentyEightReturnsTenAndLeavesTheResults) {
  const std::int32_t s = surface(SURFACE_NOT_EVALUATED, {}, {2, 2, 4, 4});
  for (int i = 0; i < 3; ++i) CMDSTA.surf_point[i] = 7.0f;
  for (std::int32_t k : {-1, 2, -4, 3}) {
    const Result r = eval(k, s, 0.5f, 0.5f);
    EXPECT_EQ(r.status, 10) << k;
    expect_near(r.point, {7, 7, 7}, 0.0f, "unchanged");
    EXPECT_EQ(CMDSTA.surf_u, 0.5f) << k;
    EXPECT_EQ(CMDSTA.surf_v, 0.5f) << k;
  }
}

TEST_F(SurfaceEvaluation, TabulatedCylinderSweepsItsDirectrix) {
  const std::int32_t circle = make_curve({TYPE_ARC, 0, 0, {}, {0, 2 * kPi, 0, 0, 0, 2}});
  const std::int32_t s = surface(SURFACE_TABULATED, {circle}, {0, 0, 2 * kPi, 1, 0, 0, 5});
  const Result r = eval(-2, s, 0.0f, 0.4f);
  expect_near(r.point, {2, 0, 2}, 1e-5f, "point");
  expect_near(r.tu, {0, 1, 0}, 1e-5f, "tu");
  expect_near(r.tv, {0, 0, 1}, 1e-5f, "tv");
  // D x C': +z x +y = -x.
  expect_near(r.normal, {-1, 0, 0}, 1e-5f, "normal");
}

TEST_F(SurfaceEvaluation, FreeFormPatchMeetsItsCornersAndCarriesTheTwist) {
  const std::int32_t s = free_form();
  struct Case {
    float u, v;
    V3 point;
  } cases[] = {{0, 0, {0, 0, 0}},
               {1, 0, {1, 0, 0}},
               {0, 1, {0, 1, 0}},
               {1, 1, {1, 1, 1}},
               // z = H1(x) y + H1(y) x - H1(x) H1(y), H1(0.5) = 0.5
               {0.5f, 0.5f, {0.5f, 0.5f, 0.25f}},
               // at (0.25, 1): H1(0.25) + 0.25 - H1(0.25)
               {0.25f, 1.0f, {0.25f, 1.0f, 0.25f}}};
  for (const Case& c : cases) {
    expect_near(eval(-1, s, c.u, c.v).point, c.point, 1e-5f, "u " + std::to_string(c.u) + " v " + std::to_string(c.v));
  }
  // A unit twist at the first corner adds H2(x) H2(y) (scale 1 x 1): at the
  // middle 0.125 squared.
  const std::int32_t twisted = free_form({V3{0, 0, 1}, V3{}, V3{}, V3{}});
  expect_near(eval(-1, twisted, 0.5f, 0.5f).point, {0.5f, 0.5f, 0.25f + 0.015625f}, 1e-5f, "twist");
}

TEST_F(SurfaceEvaluation, SweptArcRunsFromTheFirstRailTowardsTheSecond) {
  const std::int32_t s = swept_arc();
  expect_near(eval(-1, s, 2.0f, 0.0f).point, {2, 0, 1}, 1e-5f, "v 0 on rail B");
  expect_near(eval(-1, s, 2.0f, 1.0f).point, {0, 2, 1}, 1e-5f, "v 1 on rail C");
  const float h = std::sqrt(2.0f);
  expect_near(eval(-1, s, 1.5f, 0.5f).point, {h, h, 0.5f}, 1e-5f, "half way");
  // A second rail at another distance gives its direction, at the first
  // rail's distance.
  const std::int32_t wide = swept_arc(3);
  expect_near(eval(-1, wide, 2.0f, 1.0f).point, {0, 2, 1}, 1e-5f, "distance of B");
  // Tangents: Tu up the strings, Tv round the arc.
  const Result r = eval(-2, s, 2.0f, 0.0f);
  expect_near(r.tu, {0, 0, 1}, 1e-4f, "tu");
  expect_near(r.tv, {0, 1, 0}, 1e-2f, "tv");
  expect_near(r.normal, {-1, 0, 0}, 1e-2f, "normal");
}

TEST_F(SurfaceEvaluation, SweptArcWithRailsInLineLeavesThePreviousResult) {
  const std::int32_t a = make_3d_string({{{0, 0, 0}, {0, 0, 1}}});
  const std::int32_t b = make_3d_string({{{2, 0, 0}, {2, 0, 1}}});
  const std::int32_t c = make_3d_string({{{4, 0, 0}, {4, 0, 1}}});
  const std::int32_t s = surface(SURFACE_SWEPT_ARC, {a, b, c}, {1, 0, 2, 1});
  for (int i = 0; i < 3; ++i) CMDSTA.surf_point[i] = -5.0f;
  const Result r = eval(-2, s, 1.5f, 0.5f);
  expect_near(r.point, {-5, -5, -5}, 0.0f, "unchanged");
  for (float x : r.normal) EXPECT_FALSE(std::isnan(x));
}

TEST_F(SurfaceEvaluation, CompositeSurfacePicksTheMemberAndItsOrientation) {
  // Four unit squares side by side at x offsets 0, 10, 20, 30.
  auto square = [&](float x) {
    return ruled(SURFACE_PLANE, line({x, 0, 0}, {x + 1, 0, 0}), line({x, 1, 0}, {x + 1, 1, 0}));
  };
  const std::int32_t m1 = square(0), m2 = square(10), m3 = square(20), m4 = square(30);
  const std::int32_t s = surface(SURFACE_COMPOSITE, {4, m1, 1, 0, m2, 2, 0, m3, 3, 0, m4, 1, 3}, {0, 0, 1, 1});
  struct Case {
    float u, v;
    V3 point;
    const char* what;
  } cases[] = {
      {0.25f, 0.5f, {1, 0.5f, 0}, "member 1 at its far end"},
      {0.125f, 0.2f, {0.5f, 0.2f, 0}, "member 1 half way"},
      {0.375f, 0.2f, {10.2f, 0.5f, 0}, "member 2 with u and v exchanged"},
      {0.5625f, 0.2f, {20.75f, 0.2f, 0}, "member 3 with u backwards"},
      {0.875f, 0.2f, {30.5f, 0.8f, 0}, "member 4 with v backwards"},
  };
  for (const Case& c : cases) {
    const Result r = eval(-2, s, c.u, c.v);
    expect_near(r.point, c.point, 1e-4f, c.what);
    EXPECT_EQ(CMDSTA.surf_u, c.u) << c.what;
    EXPECT_EQ(CMDSTA.surf_v, c.v) << c.what;
    EXPECT_NEAR(length(r.normal), 1.0f, 1e-5f) << c.what;
  }
  // Exchanging u and v exchanges the tangents: Tu of member 2 runs along its v.
  const Result r = eval(-2, s, 0.375f, 0.2f);
  expect_near(r.tu, {0, 1, 0}, 1e-4f, "exchanged tu");
  expect_near(r.tv, {1, 0, 0}, 1e-4f, "exchanged tv");
  // Member 3 runs backwards in u: Tu negated.
  expect_near(eval(-2, s, 0.5625f, 0.2f).tu, {-1, 0, 0}, 1e-4f, "reversed tu");
}

TEST_F(SurfaceEvaluation, CompositeSubtypesTwoToFourReturnTheSubtypeLessTwo) {
  for (std::int32_t sub : {2, 3, 4}) {
    const std::int32_t s = surface(SURFACE_COMPOSITE, {0}, {0, 0, 1, 1}, sub);
    EXPECT_EQ(eval(-1, s, 0.5f, 0.5f).status, sub - 2) << sub;
  }
}

TEST_F(SurfaceEvaluation, HermiteBlendValuesAtAQuarter) {
  float h[8];
  hermite_blend(0.25f, h);
  // Worked out from the cubic formulas at x = 1/4.
  const float want[8] = {0.84375f, 0.15625f, 0.140625f, -0.046875f, -1.125f, 1.125f, 0.1875f, -0.3125f};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(h[i], want[i], 1e-6f) << i;
}

TEST_F(SurfaceEvaluation, SweptArcOffsetStaysFiniteWhenTheCosineRoundsPastOne) {
  // Nearly parallel vectors whose float dot product over |d1|^2 exceeds 1.
  const float d1[3] = {1, 1e-4f, 0}, d2[3] = {3, 3.0001e-4f, 0};
  float out[3] = {9, 9, 9};
  EXPECT_FALSE(swept_arc_offset(d1, d2, 0.5f, out));
  for (float x : out) EXPECT_EQ(x, 9.0f);
  const float e1[3] = {2, 0, 0}, e2[3] = {0, 5, 0};
  ASSERT_TRUE(swept_arc_offset(e1, e2, 1.0f / 3.0f, out));
  expect_near({out[0], out[1], out[2]}, {2 * std::cos(kPi / 6), 2 * std::sin(kPi / 6), 0}, 1e-5f, "a third of the way");
}

// ---- The property table over every type ------------------------------------------------

TEST_F(SurfaceEvaluation, EveryTypeEvaluatesOntoItsAnalyticSurfaceWithAUnitNormal) {
  struct Case {
    const char* what;
    std::function<std::int32_t()> make;
    // Distance-like residual of a point from the analytic surface.
    std::function<float(const V3&)> residual;
  };
  const std::vector<Case> cases = {
      {"plane",
       [&] {
         return ruled(SURFACE_PLANE, line({0, 0, 1}, {4, 0, 1}), line({0, 3, 1}, {4, 3, 1}));
       },
       [](const V3& p) { return p[2] - 1; }},
      // The lines of z = x y at y = -1 and y = 1.
      {"ruled",
       [&] {
         return ruled(SURFACE_RULED, line({-1, -1, 1}, {1, -1, -1}), line({-1, 1, -1}, {1, 1, 1}));
       },
       [](const V3& p) { return p[2] - p[0] * p[1]; }},
      {"revolution",
       [&] {
         return revolved(SURFACE_REVOLUTION, line({1, 0, 0}, {2, 0, 4}), 0, 1);
       },
       [](const V3& p) { return radial(p) - (1 + p[2] / 4); }},
      {"tabulated",
       [&] {
         const std::int32_t circle = make_curve({TYPE_ARC, 0, 0, {}, {0, 2 * kPi, 0, 0, 0, 2}});
         return surface(SURFACE_TABULATED, {circle}, {0, 0, 2 * kPi, 1, 0, 0, 5});
       },
       [](const V3& p) { return radial(p) - 2; }},
      {"free form", [&] { return free_form(); },
       [](const V3& p) {
         auto h1 = [](float x) { return x * x * (3 - 2 * x); };
         return p[2] - (h1(p[0]) * p[1] + h1(p[1]) * p[0] - h1(p[0]) * h1(p[1]));
       }},
      {"swept arc", [&] { return swept_arc(); }, [](const V3& p) { return radial(p) - 2; }},
      {"sphere", [&] { return sphere(); }, [](const V3& p) { return length(p) - 3; }},
      {"cylinder",
       [&] {
         return revolved(SURFACE_CYLINDER, line({2, 0, 0}, {2, 0, 3}), 0, 1);
       },
       [](const V3& p) { return radial(p) - 2; }},
      {"torus", [&] { return revolved(SURFACE_TORUS, side_arc(2.5f, 1, 0, 2 * kPi), 0, 2 * kPi); },
       [](const V3& p) { return std::hypot(radial(p) - 2.5f, p[2]) - 1; }},
      {"cone",
       [&] {
         return revolved(SURFACE_CONE, line({0, 0, 0}, {3, 0, 3}), 0, 1);
       },
       [](const V3& p) { return radial(p) - p[2]; }},
      {"composite",
       [&] {
         const std::int32_t a = sphere(), b = sphere();
         return surface(SURFACE_COMPOSITE, {2, a, 1, 0, b, 4, 3}, {0, 0, 1, 1});
       },
       [](const V3& p) { return length(p) - 3; }},
  };
  std::mt19937 gen(20261218);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  for (const Case& c : cases) {
    const std::int32_t s = c.make();
    for (int n = 0; n < 60; ++n) {
      // The corners of the square first, then generated parameters.
      const float u = n < 4 ? static_cast<float>(n % 2) : unit(gen);
      const float v = n < 4 ? static_cast<float>(n / 2) : unit(gen);
      const Result r = eval(n == 0 ? -4 : 4, s, u, v);
      EXPECT_NEAR(c.residual(r.point), 0.0f, 1e-5f) << c.what << " at " << u << ", " << v;
      EXPECT_NEAR(length(r.normal), 1.0f, 1e-5f) << c.what << " at " << u << ", " << v;
    }
  }
}

// ---- Damaged data --------------------------------------------------------------------------

TEST_F(SurfaceEvaluation, CountsBeyondTheDataAreNotFollowed) {
  for (int i = 0; i < 3; ++i) CMDSTA.surf_point[i] = 4.0f;
  struct Case {
    const char* what;
    std::vector<std::int32_t> ints;
    std::vector<float> reals;
  };
  const std::int32_t nodes = make_point_record({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}});
  const std::int32_t l = line({0, 0, 0}, {1, 0, 0});
  const std::vector<Case> cases = {
      {"curve counts beyond the integer words", {nodes, 40, 40, l, l, l, l}, std::vector<float>(24, 0.0f)},
      {"node count beyond the real words", {nodes, 2, 2, l, l, l, l}, std::vector<float>(10, 0.0f)},
      {"a single curve in a family", {nodes, 1, 2, l, l, l}, std::vector<float>(24, 0.0f)},
      {"no node entity", {9999, 2, 2, l, l, l, l}, std::vector<float>(24, 0.0f)},
  };
  for (const Case& c : cases) {
    const std::int32_t s = surface(SURFACE_FREE_FORM, c.ints, c.reals);
    const Result r = eval(-2, s, 0.5f, 0.5f);
    expect_near(r.point, {4, 4, 4}, 0.0f, c.what);
  }
  // A composite surface claiming more members than it stores uses those it has.
  const std::int32_t plane = ruled(SURFACE_PLANE, line({0, 0, 0}, {1, 0, 0}), line({0, 1, 0}, {1, 1, 0}));
  const std::int32_t composite = surface(SURFACE_COMPOSITE, {500, plane, 1, 0}, {0, 0, 1, 1});
  expect_near(eval(-1, composite, 0.9f, 0.5f).point, {0.9f, 0.5f, 0}, 1e-5f, "one stored member");
  // A composite member that names no entity, or is itself composite, is not evaluated.
  for (int i = 0; i < 3; ++i) CMDSTA.surf_point[i] = 4.0f;
  const std::int32_t missing = surface(SURFACE_COMPOSITE, {1, 99999, 1, 0}, {0, 0, 1, 1});
  expect_near(eval(-2, missing, 0.5f, 0.5f).point, {4, 4, 4}, 0.0f, "missing member");
  const std::int32_t nested = surface(SURFACE_COMPOSITE, {1, composite, 1, 0}, {0, 0, 1, 1});
  expect_near(eval(-2, nested, 0.5f, 0.5f).point, {4, 4, 4}, 0.0f, "composite member");
  // A ruled surface naming curves that do not exist leaves the results.
  for (int i = 0; i < 3; ++i) CMDSTA.surf_point[i] = 4.0f;
  const std::int32_t broken = surface(SURFACE_RULED, {-3, 77777}, {0, 0, 1, 1, 0, 1, 0, 1});
  expect_near(eval(-2, broken, 0.5f, 0.5f).point, {4, 4, 4}, 0.0f, "no curves");
}

}  // namespace
