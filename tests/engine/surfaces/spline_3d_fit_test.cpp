// The 3-D spline fit: end tangents, interior tangents, thinning, display
// segments and the entity record, with values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/surfaces/spline_3d_fit.h"

namespace {

struct System {
  std::vector<float> lower = std::vector<float>(SPLINE_3D_MOST_POINTS, 0.0f);
  std::vector<float> diagonal = std::vector<float>(SPLINE_3D_MOST_POINTS, 0.0f);
  std::vector<float> upper = std::vector<float>(SPLINE_3D_MOST_POINTS, 0.0f);
  std::vector<float> rhs, chords, tangents;
  explicit System(std::int32_t n) : rhs(3 * n, 0.0f), chords(n - 1, 0.0f), tangents(3 * n, 0.0f) {}
};

System solve(const std::vector<float>& points) {
  const auto n = static_cast<std::int32_t>(points.size() / 3);
  System s(n);
  gc309a(n, points.data(), s.lower.data(), s.diagonal.data(), s.upper.data(), s.rhs.data(), s.chords.data(),
         s.tangents.data());
  gc309b(n, points.data(), s.lower.data(), s.diagonal.data(), s.upper.data(), s.rhs.data(), s.chords.data(),
         s.tangents.data());
  return s;
}

void expect_triple(const std::vector<float>& v, std::size_t k, const Point3& want, const char* what) {
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(v[3 * k + i], want[i], 1e-5f) << what << " [" << i << "]";
}

TEST(Spline3dTangents, ThreeCollinearPointsTakeTheChordDirectionAtBothEnds) {
  // Along x: the ends (1, 0, 0); the middle 3 (c^2 + c^2) (1, 0, 0) / c^2
  // over 2 (c + c), with c = 1: 6 / 4 = 1.5.
  const System s = solve({0, 0, 0, 1, 0, 0, 2, 0, 0});
  EXPECT_EQ(s.chords, (std::vector<float>{1, 1}));
  expect_triple(s.tangents, 0, {1, 0, 0}, "first");
  expect_triple(s.tangents, 1, {1.5f, 0, 0}, "middle");
  expect_triple(s.tangents, 2, {1, 0, 0}, "last");
  // Along the diagonal, chords sqrt 3 and 2 sqrt 3: unit ends.
  const float u = 1.0f / std::sqrt(3.0f);
  const System d = solve({0, 0, 0, 1, 1, 1, 3, 3, 3});
  expect_triple(d.tangents, 0, {u, u, u}, "diagonal first");
  expect_triple(d.tangents, 2, {u, u, u}, "diagonal last");
}

TEST(Spline3dTangents, AQuarterCircleHasItsCircleTangentsAtTheEnds) {
  // (1, 0), (cos 45, sin 45), (0, 1): at the start the tangent is (0, 1, 0),
  // at the end (-1, 0, 0). The chords are c = 2 sin 22.5 = 0.7653669; the
  // middle is 3 (c^2 (B - A) + c^2 (C - B)) / c^2 / (4 c) = 3 (C - A) / (4 c),
  // 0.9799247 (-1, 1, 0).
  const float h = std::sqrt(0.5f);
  const System s = solve({1, 0, 0, h, h, 0, 0, 1, 0});
  EXPECT_NEAR(s.chords[0], 0.7653669f, 1e-6f);
  expect_triple(s.rhs, 0, {0, 1, 0}, "first right-hand side");
  expect_triple(s.rhs, 2, {-1, 0, 0}, "last right-hand side");
  EXPECT_EQ(s.diagonal[0], 1.0f);
  EXPECT_EQ(s.upper[0], 0.0f);
  EXPECT_EQ(s.lower[2], 0.0f);
  EXPECT_NEAR(s.diagonal[1], 4 * 0.7653669f, 1e-5f);
  expect_triple(s.tangents, 0, {0, 1, 0}, "first");
  expect_triple(s.tangents, 1, {-0.9799247f, 0.9799247f, 0}, "middle");
  expect_triple(s.tangents, 2, {-1, 0, 0}, "last");
  // The same quarter in the x-z plane, from the z axis down to the x axis:
  // it leaves (0, 0, 1) along +x and arrives at (1, 0, 0) along -z.
  const System t = solve({0, 0, 1, h, 0, h, 1, 0, 0});
  expect_triple(t.tangents, 0, {1, 0, 0}, "x-z first");
  expect_triple(t.tangents, 2, {0, 0, -1}, "x-z last");
}

TEST(Spline3dTangents, AChordOfNoLengthNeverDivides) {
  // Another caller's points with the first two on one another.
  const System s = solve({0, 0, 0, 0, 0, 0, 1, 0, 0, 2, 0, 0});
  for (float v : s.tangents) EXPECT_TRUE(std::isfinite(v));
}

TEST(Spline3dTangents, MoreThan165PointsOrFewerThan3AreLeftAlone) {
  std::vector<float> points(3 * 166, 0.0f);
  for (std::size_t k = 0; k < 166; ++k) points[3 * k] = static_cast<float>(k);
  const System s = solve(points);
  for (float c : s.chords) EXPECT_EQ(c, 0.0f);
}

TEST(Spline3dSegments, SpansTakeTheirCountFromTheTangentChange) {
  struct Case {
    float chord;
    Point3 t0, t1;
    float scale;
    std::int32_t segments;
  } cases[] = {
      // kappa 0.5, h = sqrt(0.016) = 0.1264911: trunc(7.906 + 2) = 9.
      {1, {1, 0, 0}, {1.5f, 0, 0}, 1, 9},
      // Metric: h = sqrt(0.4064) = 0.6374951: trunc(1.569 + 2) = 3.
      {1, {1, 0, 0}, {1.5f, 0, 0}, 25.4f, 3},
      // Straight: kappa guarded to 1e-6, h = 89.44: 2.
      {1, {1, 0, 0}, {1, 0, 0}, 1, 2},
      // No chord: guarded, 2.
      {0, {1, 0, 0}, {1, 0, 0}, 1, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(spline_span_segments(c.chord, c.t0, c.t1, c.scale), c.segments) << c.chord << " " << c.scale;
}

std::vector<SplinePoint> along_x(std::int32_t n) {
  std::vector<SplinePoint> out;
  for (std::int32_t k = 0; k < n; ++k) out.push_back({{static_cast<float>(k), 0, 0}, k + 1});
  return out;
}

TEST(Spline3dThinning, APointCloseSeenAlongZIsDroppedOnlyBetweenTheThreeAtEachEnd) {
  // Eight points; a copy of the one before, moved 5 along z, goes in as
  // the 4th: dropped (x and y within 0.001 of the last kept point).
  std::vector<SplinePoint> p = along_x(7);
  p.insert(p.begin() + 3, SplinePoint{{2, 0, 5}, 99});
  std::vector<SplinePoint> kept = thin_spline_points(p);
  ASSERT_EQ(kept.size(), 7u);
  for (const SplinePoint& q : kept) EXPECT_NE(q.source, 99);
  // As the 3rd it stays.
  p = along_x(7);
  p.insert(p.begin() + 2, SplinePoint{{1, 0, 5}, 99});
  kept = thin_spline_points(p);
  EXPECT_EQ(kept.size(), 8u);
  // As the 6th of 8 (among the last three) it stays.
  p = along_x(7);
  p.insert(p.begin() + 5, SplinePoint{{4, 0, 5}, 99});
  kept = thin_spline_points(p);
  EXPECT_EQ(kept.size(), 8u);
}

TEST(Spline3dThinning, APointOnTheOneBeforeIsDroppedEvenAmongTheFirstThree) {
  std::vector<SplinePoint> p = along_x(4);
  p.insert(p.begin() + 1, SplinePoint{{0, 0, 0}, 99});
  const std::vector<SplinePoint> kept = thin_spline_points(p);
  ASSERT_EQ(kept.size(), 4u);
  EXPECT_EQ(kept[1].source, 2);
}

TEST(Spline3dThinning, MorePointsThanTheRecordHoldsAreSpreadOverAllOfThem) {
  const std::vector<SplinePoint> p = along_x(165);
  const std::vector<SplinePoint> kept = thin_spline_points(p);
  ASSERT_EQ(kept.size(), static_cast<std::size_t>(SPLINE_3D_MOST_STORED));
  EXPECT_EQ(kept.front().source, 1);
  EXPECT_EQ(kept.back().source, 165);
  for (std::size_t k = 1; k < kept.size(); ++k) EXPECT_GT(kept[k].source, kept[k - 1].source);
  // 145 points: the record's 7 n + 2 = 1,017 reals fit the store's 1,023.
  const Spline3dRecord r = fit_3d_spline(kept, 1);
  EXPECT_EQ(r.ints.size(), 290u);
  EXPECT_EQ(r.reals.size(), 1017u);
  EXPECT_FLOAT_EQ(r.reals[1], 164.0f);
  EXPECT_EQ(thin_spline_points(along_x(145)).size(), 145u);
}

TEST(Spline3dRecord, ThreeCollinearPointsHold2nIntegersAnd7nPlus2Reals) {
  const std::vector<SplinePoint> p = {{{0, 0, 0}, 0}, {{1, 0, 0}, 7}, {{2, 0, 0}, 0}};
  const Spline3dRecord r = fit_3d_spline(p, 1);
  EXPECT_EQ(r.ints, (std::vector<std::int32_t>{3, 9, 9, 0, 7, 0}));
  const std::vector<float> want = {0, 2, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 2, 2, 0, 0, 1, 0, 0};
  ASSERT_EQ(r.reals.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(r.reals[k], want[k], 1e-6f) << "real " << k;
}

TEST(Spline3dRecord, ATangentSolvedToNothingStillHasAUnitDirection) {
  // Out and back: the middle point's right-hand side is 0.
  const std::vector<SplinePoint> p = {{{0, 0, 0}, 0}, {{1, 0, 0}, 0}, {{0, 0, 0}, 0}};
  const Spline3dRecord r = fit_3d_spline(p, 1);
  ASSERT_EQ(r.reals.size(), 23u);
  const float* t = &r.reals[2 + 7 + 4];
  EXPECT_NEAR(std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]), 1.0f, 1e-6f);
}

TEST(Spline3dRecord, TooFewOrTooManyPointsMakeNoRecord) {
  EXPECT_TRUE(fit_3d_spline(along_x(2), 1).ints.empty());
  EXPECT_TRUE(fit_3d_spline(along_x(146), 1).ints.empty());
}

}  // namespace
