// The conic engine: ellipses, parabolas and hyperbolas by their axes, the
// general conic reduced to one of them, and the display segment count.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

// The point of stored words w at polar angle t in the ellipse's own axes.
std::array<double, 2> ellipse_point(const float (&w)[13], double t) {
  const double a = w[CONIC_A], b = w[CONIC_B];
  const double r = a * b / std::hypot(b * std::cos(t), a * std::sin(t));
  const double x = r * std::cos(t), y = r * std::sin(t);
  return {w[CONIC_CENTRE] + x * w[CONIC_COS] - y * w[CONIC_SIN],
          w[CONIC_CENTRE + 1] + x * w[CONIC_SIN] + y * w[CONIC_COS]};
}

TEST(ConicEngine, TheImageOfAnEllipseUnderAMapIsTheMappedCurveBetweenTheMappedEnds) {
  struct Case {
    const char* what;
    EllipseArc e;
    double m[4], d[2];
  };
  EllipseArc quarter;  // the unit circle about (1, 2), 0 to 90 degrees
  quarter.centre[0] = 1, quarter.centre[1] = 2, quarter.a = quarter.b = 1;
  quarter.t0 = 0, quarter.t1 = 1.5707964f;
  EllipseArc turned;  // semi-axes 3 and 1 along 30 degrees, polar 200 to 430 degrees
  turned.a = 3, turned.b = 1, turned.cos = std::cos(0.5235988f), turned.sin = std::sin(0.5235988f);
  turned.t0 = 3.4906585f, turned.t1 = 7.5049158f, turned.depth = 4;
  const double c30 = std::cos(M_PI / 6), s30 = std::sin(M_PI / 6);
  const Case cases[] = {
      {"stretched 2 by 3", quarter, {2, 0, 0, 3}, {5, -1}},
      {"mirrored in x", quarter, {-1, 0, 0, 1}, {0, 0}},
      {"stretched and turned 30 degrees", quarter, {2 * c30, -3 * s30, 2 * s30, 3 * c30}, {0, 0}},
      {"a turned ellipse sheared", turned, {1, 0.5, 0, 1}, {1, 1}},
      {"a turned ellipse mirrored in y and stretched", turned, {2, 0, 0, -1}, {0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ConicBuild b = ellipse_image(c.e, c.m, c.d, 1.0f);
    ASSERT_EQ(b.result, CONIC_BUILT);
    EXPECT_EQ(b.kind, CONIC_ELLIPSE);
    EXPECT_FLOAT_EQ(b.words[CONIC_DEPTH], c.e.depth);
    // The curve given, point by point at its polar angles, mapped.
    const double a = c.e.a, bb = c.e.b;
    auto mapped = [&](double t) {
      const double r = a * bb / std::hypot(bb * std::cos(t), a * std::sin(t));
      const double x = r * std::cos(t), y = r * std::sin(t);
      const double px = c.e.centre[0] + x * c.e.cos - y * c.e.sin, py = c.e.centre[1] + x * c.e.sin + y * c.e.cos;
      return std::array<double, 2>{c.m[0] * px + c.m[1] * py + c.d[0], c.m[2] * px + c.m[3] * py + c.d[1]};
    };
    const auto from = mapped(c.e.t0), to = mapped(c.e.t1);
    // Counter-clockwise: a map that turns the curve over swaps its ends.
    const bool over = c.m[0] * c.m[3] - c.m[1] * c.m[2] < 0;
    const auto start = ellipse_point(b.words, b.words[0]), end = ellipse_point(b.words, b.words[1]);
    EXPECT_NEAR(start[0], over ? to[0] : from[0], 1e-4);
    EXPECT_NEAR(start[1], over ? to[1] : from[1], 1e-4);
    EXPECT_NEAR(end[0], over ? from[0] : to[0], 1e-4);
    EXPECT_NEAR(end[1], over ? from[1] : to[1], 1e-4);
    EXPECT_GT(b.words[1], b.words[0]);
    // Every mapped point lies on the image, between its ends: in the
    // image's own axes on (x / a)^2 + (y / b)^2 = 1, at a polar angle
    // within its range.
    const float* w = b.words;
    for (int k = 1; k < 8; ++k) {
      SCOPED_TRACE(k);
      const auto p = mapped(c.e.t0 + (c.e.t1 - c.e.t0) * k / 8.0);
      const double dx = p[0] - w[CONIC_CENTRE], dy = p[1] - w[CONIC_CENTRE + 1];
      const double x = dx * w[CONIC_COS] + dy * w[CONIC_SIN], y = dy * w[CONIC_COS] - dx * w[CONIC_SIN];
      EXPECT_NEAR(x * x / (w[CONIC_A] * w[CONIC_A]) + y * y / (w[CONIC_B] * w[CONIC_B]), 1.0, 1e-4);
      double t = std::atan2(y, x);
      while (t < w[0]) t += 2 * M_PI;
      EXPECT_LT(t, w[1]);
    }
  }
}

TEST(ConicEngine, TheImageOfAWholeCircleIsAWholeEllipseAndAFlatteningMapBuildsNothing) {
  EllipseArc circle;
  circle.a = circle.b = 2, circle.t1 = 6.2831855f;
  const double stretch[4] = {1, 0, 0, 3}, flatten[4] = {1, 0, 0, 0}, none[2] = {0, 0};
  const ConicBuild b = ellipse_image(circle, stretch, none, 1.0f);
  ASSERT_EQ(b.result, CONIC_BUILT);
  // Semi-axes 6 along y and 2 across.
  EXPECT_NEAR(b.words[CONIC_A], 6, 1e-5);
  EXPECT_NEAR(b.words[CONIC_B], 2, 1e-5);
  EXPECT_NEAR(std::fabs(b.words[CONIC_SIN]), 1, 1e-6);
  EXPECT_NEAR(b.words[1] - b.words[0], 2 * M_PI, 1e-5);
  EXPECT_EQ(ellipse_image(circle, flatten, none, 1.0f).result, CONIC_DEGENERATE);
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
