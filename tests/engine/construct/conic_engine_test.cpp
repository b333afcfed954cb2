// The conic engine: ellipses, parabolas and hyperbolas by their axes, the
// general conic reduced to one of them, and the display segment count.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/conic_engine.h"
#include "engine/construct/construct_commands.h"
#include "engine/store/saved_state.h"

namespace {

struct Definition {
  float w[14] = {};
};

void expect_words(const ConicBuild& b, const std::vector<float>& want, float tol = 1e-5f) {
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(b.words[k], want[k], tol) << "word " << k;
}

// The general conic A x^2 + C y^2 + D x + E y + F = 0 (no x y term).
ConicBuild build_general(float A, float C, float D, float E, float F) {
  Definition d;
  d.w[0] = A, d.w[2] = C, d.w[3] = D, d.w[4] = E, d.w[5] = F;
  return build_conic(CONIC_GENERAL, d.w, 0, 1.0f);
}

TEST(ConicEngine, AnEllipseByAxesIsTurnedAndMovedToItsCentre) {
  // a = 2, b = 1 turned 90 degrees about (5, 6), depth 3, 0 to 180 degrees:
  // its own (2, 0) and (-2, 0) become (5, 8) and (5, 4).
  Definition d;
  d.w[0] = 0, d.w[1] = 180, d.w[2] = 2, d.w[3] = 1, d.w[4] = 90, d.w[8] = 5, d.w[9] = 6, d.w[13] = 3;
  const ConicBuild b = build_conic(CONIC_ELLIPSE, d.w, 0, 1.0f);
  ASSERT_EQ(b.result, CONIC_BUILT);
  EXPECT_EQ(b.kind, CONIC_ELLIPSE);
  // sin 90 is exactly 1, so the cosine is snapped to 0.
  expect_words(b, {0, 3.1415925f, 3, 5, 8, 5, 4, 5, 6, 2, 1, 1, 0});
  // trunc(pi (4 - 1)/4 8.3333 sqrt(1/2) + 2) = trunc(15.88) = 15.
  EXPECT_EQ(b.segments, 15);
}

TEST(ConicEngine, TheUnitCircleAsAGeneralConicIsAWholeEllipse) {
  Definition d;
  d.w[0] = 1, d.w[2] = 1, d.w[5] = -1;  // x^2 + y^2 - 1 = 0
  const ConicBuild b = build_conic(CONIC_GENERAL, d.w, 0, 1.0f);
  ASSERT_EQ(b.result, CONIC_BUILT);
  EXPECT_EQ(b.kind, CONIC_ELLIPSE);
  expect_words(b, {0, 6.2831855f, 0, 1, 0, 1, 0, 0, 0, 1, 1, 0, 1});
  // No size term; the range gives 2 pi x 10 / pi = 20 segments.
  EXPECT_EQ(b.segments, 20);
}

TEST(ConicEngine, AHyperbolaFromItsEquationRunsFrom315To405Degrees) {
  Definition d;
  d.w[0] = 1, d.w[2] = -1, d.w[5] = -1;  // x^2 - y^2 - 1 = 0
  const ConicBuild b = build_conic(CONIC_GENERAL, d.w, 0, 1.0f);
  ASSERT_EQ(b.result, CONIC_BUILT);
  EXPECT_EQ(b.kind, CONIC_HYPERBOLA);
  EXPECT_EQ(b.branch_fixed, 1);
  // Points (a / cos t, b tan t) at 315 and 405 degrees: (sqrt 2, -1), (sqrt 2, 1).
  expect_words(b, {5.497787f, 7.0685835f, 0, 1.4142135f, -1, 1.4142135f, 1, 0, 0, 1, 1, 0, 1});
}

TEST(ConicEngine, AnOffCentreGeneralConicKeepsItsCentreAndSemiAxes) {
  // Completing the squares: (x - 2)^2 / 4 + (y + 1)^2 = 1 times 4, and
  // (x - 1)^2 - (y - 2)^2 = 1.
  struct Case {
    const char* what;
    float A, C, D, E, F;
    std::int32_t kind;
    float centre_x, centre_y, a, b;
  };
  const Case cases[] = {
      {"x^2 + 4 y^2 - 4 x + 8 y + 4 = 0", 1, 4, -4, 8, 4, CONIC_ELLIPSE, 2, -1, 2, 1},
      {"x^2 - y^2 - 2 x + 4 y - 4 = 0", 1, -1, -2, 4, -4, CONIC_HYPERBOLA, 1, 2, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ConicBuild b = build_general(c.A, c.C, c.D, c.E, c.F);
    ASSERT_EQ(b.result, CONIC_BUILT);
    EXPECT_EQ(b.kind, c.kind);
    EXPECT_NEAR(b.words[7], c.centre_x, 1e-5f);
    EXPECT_NEAR(b.words[8], c.centre_y, 1e-5f);
    EXPECT_NEAR(b.words[9], c.a, 1e-5f);
    EXPECT_NEAR(b.words[10], c.b, 1e-5f);
  }
}

TEST(ConicEngine, AParabolaFromItsEquationHasItsFocalLength) {
  Definition d;
  d.w[2] = 1, d.w[3] = -4;  // y^2 - 4 x = 0: focal length 1
  const ConicBuild b = build_conic(CONIC_GENERAL, d.w, 0, 1.0f);
  ASSERT_EQ(b.result, CONIC_BUILT);
  EXPECT_EQ(b.kind, CONIC_PARABOLA);
  EXPECT_NEAR(b.words[9], 4.0f, 1e-5f);  // a = 4 x focal length
  EXPECT_EQ(b.words[10], 0.0f);
  EXPECT_NEAR(b.words[0], -1.0f, 1e-6f);
  EXPECT_NEAR(b.words[1], 1.0f, 1e-6f);
  // Points (y^2 / a, y) at y = -1 and 1, opening along +x from the origin.
  EXPECT_NEAR(b.words[3], 0.25f, 1e-5f);
  EXPECT_NEAR(b.words[4], -1.0f, 1e-5f);
  EXPECT_NEAR(b.words[5], 0.25f, 1e-5f);
  EXPECT_NEAR(b.words[6], 1.0f, 1e-5f);
}

TEST(ConicEngine, AGeneralParabolaFindsItsVertexWhicheverCoordinateIsSquared) {
  // Completing the square: (y - 2)^2 = 4 (x - 1) and (x - 1)^2 = 4 (y - 2),
  // both of focal length 1 with the vertex (1, 2). The ends lie at y = -1
  // and 1 of the parabola's own frame, (0.25, -1) and (0.25, 1): along +x
  // from the vertex for the first, turned 90 degrees for the second.
  struct Case {
    const char* what;
    float A, C, D, E, F;
    float start[2], end[2];
  };
  const Case cases[] = {
      {"y^2 - 4 x - 4 y + 8 = 0", 0, 1, -4, -4, 8, {1.25f, 1}, {1.25f, 3}},
      {"x^2 - 2 x - 4 y + 9 = 0", 1, 0, -2, -4, 9, {2, 2.25f}, {0, 2.25f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ConicBuild b = build_general(c.A, c.C, c.D, c.E, c.F);
    ASSERT_EQ(b.result, CONIC_BUILT);
    EXPECT_EQ(b.kind, CONIC_PARABOLA);
    EXPECT_NEAR(b.words[7], 1.0f, 1e-5f);
    EXPECT_NEAR(b.words[8], 2.0f, 1e-5f);
    EXPECT_NEAR(b.words[9], 4.0f, 1e-5f);  // a = 4 x focal length
    expect_words(b, {-1, 1, 0, c.start[0], c.start[1], c.end[0], c.end[1]});
  }
}

TEST(ConicEngine, DegenerateDefinitionsBuildNothing) {
  struct Case {
    const char* name;
    std::int32_t kind;
    std::vector<float> w;
  };
  const Case cases[] = {
      {"two crossing lines x^2 - y^2 = 0", CONIC_GENERAL, {1, 0, -1, 0, 0, 0}},
      {"no real points x^2 + y^2 + 1 = 0", CONIC_GENERAL, {1, 0, 1, 0, 0, 1}},
      {"a parabola of focal length below 0.001", CONIC_PARABOLA, {-1, 1, 0.0005f}},
      {"an ellipse without axes", CONIC_ELLIPSE, {0, 360, 0, 0}},
      {"an unknown kind", 9, {0, 360, 1, 1}},
  };
  for (const Case& k : cases) {
    Definition d;
    std::copy(k.w.begin(), k.w.end(), d.w);
    EXPECT_EQ(build_conic(k.kind, d.w, 0, 1.0f).result, CONIC_DEGENERATE) << k.name;
  }
}

TEST(ConicEngine, SegmentsStayBetweenTwoAnd250) {
  Definition d;
  d.w[0] = 0, d.w[1] = 360, d.w[2] = 1.0e6f, d.w[3] = 5.0e5f;  // sigma = 2 pi 0.75 8.3333 500, far above 250
  EXPECT_EQ(build_conic(CONIC_ELLIPSE, d.w, 0, 1.0f).segments, CONIC_MOST_SEGMENTS);
  d.w[0] = 0, d.w[1] = 1, d.w[2] = 1, d.w[3] = 1;  // one degree of a circle
  EXPECT_EQ(build_conic(CONIC_ELLIPSE, d.w, 0, 1.0f).segments, 2);
}

TEST(ConicEngine, TheHyperbolaBranchFollowsItsPointUnlessFixed) {
  Definition d;
  d.w[0] = 300, d.w[1] = 420, d.w[2] = 1, d.w[3] = 1, d.w[5] = -5, d.w[6] = 0;  // point on the negative side
  EXPECT_LT(build_conic(CONIC_HYPERBOLA, d.w, 0, 1.0f).words[9], 0.0f);
  EXPECT_GT(build_conic(CONIC_HYPERBOLA, d.w, 1, 1.0f).words[9], 0.0f);
  d.w[5] = 5;
  EXPECT_GT(build_conic(CONIC_HYPERBOLA, d.w, 0, 1.0f).words[9], 0.0f);
}

TEST(ConicEngine, TheEngineWorksOnTheConstructionAreas) {
  CMDSTA.units_scale = 1.0f;
  VIEWST.current_view = 77;
  std::fill_n(CONREAL.real_params, 14, 0.0f);
  CONREAL.real_params[1] = 360, CONREAL.real_params[2] = 3, CONREAL.real_params[3] = 2;
  CONWRK.conic_kind = CONIC_ELLIPSE;
  build_conic_entity(2);
  EXPECT_EQ(CONWRK.conic_result, CONIC_BUILT);
  EXPECT_EQ(CONWRK.saved_view, 77);
  EXPECT_EQ(CONWRK.conic_kind, CONIC_ELLIPSE);
  EXPECT_GE(CONWRK.pick1, 2);
  EXPECT_FLOAT_EQ(CONREAL.real_params[9], 3.0f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[10], 2.0f);
  EXPECT_NEAR(CONREAL.real_params[3], 3.0f, 1e-6f);  // start point (a, 0)
}

}  // namespace
