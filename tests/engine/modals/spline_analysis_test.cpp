// Spline analysis plots of hand-made spans: an S-shaped span's inflection,
// a straight sloping spline, a vertical one, and the limits of the special
// parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/modals/spline_analysis.h"

namespace {

constexpr float TOL = 0.0001f;

// One span of chord 10 along the x axis whose cubic
// y = 0.5 u - 0.15 u^2 + 0.01 u^3 bends down and then up: y'' = -0.3 +
// 0.06 u is 0 at u = 5.
SplineData s_shaped() {
  SplineData d;
  d.ts = 0, d.te = 10;
  SplineSpan s;
  s.t0 = 0, s.t1 = 10, s.theta = 0, s.s0 = 0.5f, s.s1 = 0.5f, s.segments = 20;
  d.spans.push_back(s);
  return d;
}

SplineData straight(float theta) {
  SplineData d;
  d.ts = 0, d.te = 10;
  SplineSpan s;
  s.t0 = 0, s.t1 = 10, s.theta = theta, s.segments = 4;
  d.spans.push_back(s);
  return d;
}

TEST(SplineAnalysis, TheSpanCubicGivesItsSlopeCurvatureAndInflection) {
  const SplineSpan s = s_shaped().spans[0];
  EXPECT_NEAR(span_inflection(s), 5.0, 1e-6);
  // At u = 0: y' = 0.5, y'' = -0.3, curvature -0.3 / 1.25^1.5.
  EXPECT_NEAR(span_curvature(s, 0), -0.3 / std::pow(1.25, 1.5), 1e-6);
  EXPECT_NEAR(span_slope(s, 0), 0.5, 1e-6);
  // At u = 5: y' = 0.5 - 1.5 + 0.75 = -0.25.
  EXPECT_NEAR(span_slope(s, 5), -0.25, 1e-6);
  EXPECT_EQ(classify_spline_span(s, 0, 10, TOL, false), 1);
  EXPECT_EQ(classify_spline_span(s, 10, 20, TOL, false), -1);
  EXPECT_EQ(classify_spline_span(s, -5, 0, TOL, false), 0);
}

TEST(SplineAnalysis, AnSShapedRadiusPlotHasADashedLineAtTheInflection) {
  const SplinePlot radius = build_spline_plot(s_shaped(), 3, TOL);
  ASSERT_EQ(radius.outcome, PlotOutcome::DRAWN);
  ASSERT_EQ(radius.specials.size(), 1u);
  EXPECT_NEAR(radius.specials[0], 5.0, 1e-5);
  // The curvature plot has no dashes and crosses zero there.
  const SplinePlot curvature = build_spline_plot(s_shaped(), 2, TOL);
  EXPECT_TRUE(curvature.specials.empty());
  ASSERT_FALSE(curvature.polylines.empty());
  EXPECT_LT(curvature.polylines.front().front().second, 0.0);
  EXPECT_GT(curvature.polylines.back().back().second, 0.0);
  // Knot markers at both ends.
  EXPECT_EQ(curvature.markers.size(), 2u);
}

TEST(SplineAnalysis, AStraightSlopingSplineIsFlatForTheRadiusAndLevelForTheSlope) {
  const SplineData d = straight(static_cast<float>(std::numbers::pi / 4));
  EXPECT_EQ(build_spline_plot(d, 3, TOL).outcome, PlotOutcome::FLAT_SPLINE);
  const SplinePlot slope = build_spline_plot(d, 1, TOL);
  ASSERT_EQ(slope.outcome, PlotOutcome::DRAWN);
  for (const auto& line : slope.polylines)
    for (const auto& [t, v] : line) EXPECT_NEAR(v, 1.0, 1e-5) << t;
  // A vertical straight spline has no slope to plot.
  EXPECT_EQ(build_spline_plot(straight(static_cast<float>(std::numbers::pi / 2)), 1, TOL).outcome,
            PlotOutcome::VERTICAL_SPLINE);
}

TEST(SplineAnalysis, AtMost207SpecialParametersAreKept) {
  SplineData d;
  for (int k = 0; k < 300; ++k) {
    SplineSpan s = s_shaped().spans[0];
    s.t0 = 10.0f * k, s.t1 = 10.0f * (k + 1);
    d.spans.push_back(s);
  }
  d.ts = 0, d.te = 3000;
  const SplinePlot p = build_spline_plot(d, 3, TOL);
  EXPECT_EQ(p.specials.size(), static_cast<std::size_t>(SPLINE_MAX_SPECIALS));
  EXPECT_NEAR(p.specials[0], 5.0, 1e-4);
  EXPECT_NEAR(p.specials[206], 2065.0, 1e-2);
}

TEST(SplineAnalysis, AVerticalTangentIsASpecialParameterOfTheSlope) {
  // A span rising at 45 degrees whose local slope reaches cot 45 = 1.
  SplineData d;
  d.ts = 0, d.te = 10;
  SplineSpan s;
  s.t0 = 0, s.t1 = 10, s.theta = static_cast<float>(std::numbers::pi / 4), s.s0 = 1.5f, s.s1 = -0.5f;
  s.segments = 8;
  d.spans.push_back(s);
  const std::vector<double> vt = span_vertical_tangents(s, TOL);
  ASSERT_FALSE(vt.empty());
  for (const double t : vt) {
    if (t < 0 || t > 10) continue;
    // The tangent there is vertical: the slope's denominator vanishes.
    const double u = t, l = 10;
    const double y1 = 1.5 - (6.0 - 1.0) * u / l + 3.0 * (1.0) * u * u / (l * l);
    EXPECT_NEAR(y1, 1.0, 1e-4);
  }
  const SplinePlot slope = build_spline_plot(d, 1, TOL);
  ASSERT_EQ(slope.outcome, PlotOutcome::DRAWN);
  EXPECT_FALSE(slope.specials.empty());
}

}  // namespace
