// Arc fitting of tool-path point lists: runs of lines and arcs, circles with
// signed radii, duplicates, non-planar and collinear lists.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/geom/arc_fitting.h"

namespace {

constexpr float T = 0.001f;  // point tolerance
constexpr float H = 0.02f;  // chord tolerance

// Points on the circle of radius 10 about the origin, every `step` degrees
// from `from` to `to` inclusive.
std::vector<float> circle_points(float from, float to, float step) {
  std::vector<float> p;
  const int n = static_cast<int>(std::lround((to - from) / step));
  for (int k = 0; k <= n; ++k) {
    const double a = (from + step * k) * 3.14159265358979 / 180.0;
    p.insert(p.end(), {static_cast<float>(10 * std::cos(a)), static_cast<float>(10 * std::sin(a)), 0.0f});
  }
  return p;
}

struct Fit {
  std::vector<std::int32_t> runs;
  std::vector<float> out;
};

Fit fit(std::vector<float>& pts) {
  const auto n = static_cast<std::int32_t>(pts.size() / 3);
  Fit f{std::vector<std::int32_t>(n + 1, 99), std::vector<float>(6 * n, -99.0f)};
  fit_arcs_with_tolerances(n, pts.data(), f.runs.data(), f.out.data(), T, H);
  return f;
}

}  // namespace

TEST(ArcFitting, FinelySampledCircleIsOneArcWithNegativeRadiusCounterClockwise) {
  // 5-degree chords of radius 10 rise 10 (1 - cos 2.5 deg) = 0.0095 above the
  // circle, within H: every window fits.
  std::vector<float> pts = circle_points(0, 360, 5);
  const Fit f = fit(pts);
  EXPECT_EQ(f.runs[0], 1);
  EXPECT_EQ(f.runs[1], -1);
  EXPECT_FLOAT_EQ(f.out[0], 10.0f);  // the first point starts the arc
  EXPECT_NEAR(f.out[3], 0.0f, 1e-3);  // its circle: centre (0, 0), r = -10
  EXPECT_NEAR(f.out[4], 0.0f, 1e-3);
  EXPECT_NEAR(f.out[5], -10.0f, 1e-3);
  EXPECT_NEAR(f.out[6], 10.0f, 1e-4);  // the last point ends it
  EXPECT_NEAR(f.out[7], 0.0f, 1e-4);
}

TEST(ArcFitting, ClockwiseArcHasPositiveRadius) {
  std::vector<float> pts = circle_points(90, -90, -5);
  const Fit f = fit(pts);
  EXPECT_EQ(f.runs[1], -1);
  EXPECT_NEAR(f.out[5], 10.0f, 1e-3);
}

TEST(ArcFitting, ListsThatCannotBeArcsStayOneLineRun) {
  struct Case {
    const char* what;
    std::vector<float> pts;
  };
  std::vector<float> not_planar = circle_points(0, 90, 5);
  not_planar[3 * 4 + 2] = 0.5f;  // one point off the plane by more than T^2
  std::vector<float> straight, rounded;
  for (int k = 0; k < 10; ++k) straight.insert(straight.end(), {1.0f * k, 2.0f * k, 0.0f});
  // A straight path whose points rounding has moved off their line by far
  // less than T: no huge arc through them.
  for (int k = 0; k < 12; ++k) rounded.insert(rounded.end(), {123.4f + 0.1f * k, 56.7f + 0.3f * k, 0.0f});
  const Case cases[] = {
      // 30-degree chords rise 10 (1 - cos 15 deg) = 0.34, beyond H.
      {"coarse circle", circle_points(0, 360, 30)},
      {"not planar", not_planar},
      {"collinear", straight},
      {"straight with rounding", rounded},
  };
  for (const Case& c : cases) {
    std::vector<float> pts = c.pts;
    const Fit f = fit(pts);
    const auto n = static_cast<std::int32_t>(c.pts.size() / 3);
    EXPECT_EQ(f.runs[0], n - 1) << c.what;
    EXPECT_EQ(f.runs[1], n - 1) << c.what;
    EXPECT_EQ(std::vector<float>(f.out.begin(), f.out.begin() + 3 * n), c.pts) << c.what;
  }
}

TEST(ArcFitting, ASmallCircleIsAnArcWithTheClOutputsTolerances) {
  // 76 points round a circle of radius 1 (chords of 4.8 degrees, each rising
  // 0.0009 above it), fitted with the CL output's tolerances 0.005 and 0.05:
  // the middle of three points lies 0.0035 off the line through the other
  // two, within the point tolerance but no straight line.
  std::vector<float> pts;
  for (int k = 0; k <= 75; ++k) {
    const double a = 2 * 3.14159265358979 * k / 75;
    pts.insert(pts.end(), {static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), 0.0f});
  }
  const auto n = static_cast<std::int32_t>(pts.size() / 3);
  Fit f{std::vector<std::int32_t>(n + 1, 99), std::vector<float>(6 * n, -99.0f)};
  fit_arcs_with_tolerances(n, pts.data(), f.runs.data(), f.out.data(), 0.005f, 0.05f);
  EXPECT_EQ(f.runs[0], 1);
  EXPECT_EQ(f.runs[1], -1);
  EXPECT_NEAR(f.out[5], -1.0f, 1e-3);
}

TEST(ArcFitting, ConsecutiveEqualPointsCountOnce) {
  std::vector<float> pts = circle_points(0, 90, 5);
  const std::vector<float> third(pts.begin() + 6, pts.begin() + 9);
  pts.insert(pts.begin() + 9, third.begin(), third.end());  // point 2 twice
  const std::vector<float> without = circle_points(0, 90, 5);
  const Fit f = fit(pts);
  EXPECT_EQ(f.runs[0], 1);
  EXPECT_EQ(f.runs[1], -1);
  // The input array lost the repeated point.
  EXPECT_EQ(std::vector<float>(pts.begin(), pts.begin() + without.size()), without);
}

TEST(ArcFitting, FewerThanFourDistinctPointsGiveTheInputAsLines) {
  std::vector<float> pts = {0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 1, 0};
  const std::vector<float> given = pts;
  const Fit f = fit(pts);
  EXPECT_EQ(f.runs[0], 3);
  EXPECT_EQ(f.runs[1], 3);
  EXPECT_EQ(std::vector<float>(f.out.begin(), f.out.begin() + 12), given);
}

TEST(ArcFitting, ArcThenStraightLinesMakeTwoRuns) {
  // P0-P4 on the circle every 5 degrees, then P5-P8 straight on along P3-P4
  // in steps of 5. Windows 1 and 2 fit; window 3 (P2-P5) has P3, P4, P5 on
  // one line and ends the arc; window 4 is passed over; windows 5 and 6 are
  // straight and start a line run at P4.
  std::vector<float> pts = circle_points(0, 20, 5);
  const float dx = pts[12] - pts[9], dy = pts[13] - pts[10];
  const float len = std::sqrt(dx * dx + dy * dy);
  for (int k = 1; k <= 4; ++k) pts.insert(pts.end(), {pts[12] + 5 * k * dx / len, pts[13] + 5 * k * dy / len, 0.0f});
  const std::vector<float> given = pts;
  const Fit f = fit(pts);
  EXPECT_EQ(f.runs[0], 5);
  EXPECT_EQ(f.runs[1], -1);
  EXPECT_EQ(f.runs[2], 4);
  const auto point = [&](int k) { return std::vector<float>(given.begin() + 3 * k, given.begin() + 3 * k + 3); };
  const auto record = [&](int r) { return std::vector<float>(f.out.begin() + 3 * r, f.out.begin() + 3 * r + 3); };
  EXPECT_EQ(record(0), point(0));
  EXPECT_NEAR(record(1)[2], -10.0f, 1e-3);
  for (int r = 2, k = 4; k <= 8; ++r, ++k) EXPECT_EQ(record(r), point(k)) << k;
}
