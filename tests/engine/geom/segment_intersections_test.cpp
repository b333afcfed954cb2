// Closed-form crossings of segments, lines and circles, with their codes and tolerances.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/geom/segment_intersections.h"
#include "engine/store/saved_state.h"

namespace {

using Segs = std::array<float, 8>;

using SegmentRoutine = void (*)(const float*, float*, std::int32_t&, float&, float&);

struct Routine {
  const char* name;
  SegmentRoutine run;
};
const Routine kRoutines[] = {
    {"gm02l", gm02l},
    {"intersect_segments_2d", intersect_segments_2d},
    {"intersect_segments_text_rounded", intersect_segments_text_rounded},
};

struct Crossing {
  std::int32_t code = -1;
  float p[2] = {-7, -7};
  float t1 = -7, t2 = -7;
};

Crossing cross(SegmentRoutine run, const Segs& s) {
  Crossing c;
  run(s.data(), c.p, c.code, c.t1, c.t2);
  return c;
}

TEST(SegmentIntersections, CodesSayWhichSegmentsHoldTheCrossing) {
  struct Case {
    const char* what;
    Segs segs;
    std::int32_t code;
    float x, y, t1, t2;
  } cases[] = {
      {"on both", {0, 0, 2, 0, 1, -1, 1, 1}, 4, 1, 0, 0.5f, 0.5f},
      {"on segment 2 only", {0, 0, 1, 0, 2, -1, 2, 1}, 3, 2, 0, 2, 0.5f},
      {"on segment 1 only", {0, 0, 2, 0, 1, 1, 1, 2}, 2, 1, 0, 0.5f, -1},
      {"on neither", {0, 0, 1, 0, 2, 1, 2, 2}, 1, 2, 0, 2, -1},
      {"at the ends", {0, 0, 1, 0, 1, 0, 1, 1}, 4, 1, 0, 1, 0},
      {"at the starts", {0, 0, 1, 0, 0, 0, 0, 1}, 4, 0, 0, 0, 0},
  };
  for (const auto& r : kRoutines) {
    for (const auto& c : cases) {
      const Crossing x = cross(r.run, c.segs);
      EXPECT_EQ(x.code, c.code) << r.name << ": " << c.what;
      EXPECT_EQ(x.p[0], c.x) << r.name << ": " << c.what;
      EXPECT_EQ(x.p[1], c.y) << r.name << ": " << c.what;
      EXPECT_EQ(x.t1, c.t1) << r.name << ": " << c.what;
      EXPECT_EQ(x.t2, c.t2) << r.name << ": " << c.what;
    }
  }
}

TEST(SegmentIntersections, NoCrossingLeavesTheResultsAlone) {
  const Segs cases[] = {
      {0, 0, 1, 0, 0, 1, 1, 1},  // parallel
      {0, 0, 1, 0, 3, 0, 5, 0},  // on one line
      {0, 0, 0, 0, 0, -1, 0, 1},  // a segment without length
  };
  for (const auto& r : kRoutines) {
    for (const auto& s : cases) {
      const Crossing x = cross(r.run, s);
      EXPECT_EQ(x.code, 0) << r.name;
      EXPECT_EQ(x.p[0], -7.0f) << r.name;
      EXPECT_EQ(x.p[1], -7.0f) << r.name;
      EXPECT_EQ(x.t1, -7.0f) << r.name;
      EXPECT_EQ(x.t2, -7.0f) << r.name;
    }
  }
}

// Each routine's length and parallel tolerance, and the first routine's
// rule for short segments: below a product of lengths of 1 the cross product
// is taken relative to the mean length.
TEST(SegmentIntersections, TolerancesAndTheShortSegmentRule) {
  const float tiny = 0.0005f;  // radians
  struct Case {
    const char* what;
    Segs segs;
    std::int32_t gm02l_code, plain_code, rounded_code;
  } cases[] = {
      // Lengths 0.5 at 0.0005 rad: 1.25e-4 / 0.5 (the mean) is well above 1e-5.
      {"half-length pair", {0, 0, 0.5f, 0, 0, 0, 0.5f * std::cos(tiny), 0.5f * std::sin(tiny)}, 4, 4, 4},
      // Lengths 0.01 at 0.0005 rad: 5e-8 / 0.01 (the mean) is below 1e-5,
      // 5e-8 / 1e-4 (the product) is not.
      {"short pair", {0, 0, 0.01f, 0, 0, 0, 0.01f * std::cos(tiny), 0.01f * std::sin(tiny)}, 0, 4, 4},
      // Lengths 10 at 5e-6 rad: parallel at 1e-5, crossing at 1e-6.
      {"long pair", {0, 0, 10, 0, 0, 0, 10, 10 * 5e-6f}, 0, 4, 0},
      // A segment of length 5e-6 is too short at 1e-5 only.
      {"5e-6 segment", {0, 0, 5e-6f, 0, 0, -1, 0, 1}, 0, 4, 0},
      {"2e-5 segment", {0, 0, 2e-5f, 0, 0, -1, 0, 1}, 4, 4, 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cross(gm02l, c.segs).code, c.gm02l_code) << c.what;
    EXPECT_EQ(cross(intersect_segments_2d, c.segs).code, c.plain_code) << c.what;
    EXPECT_EQ(cross(intersect_segments_text_rounded, c.segs).code, c.rounded_code) << c.what;
  }
}

// The decimal widening takes 0.1 and 1.3 as written: the crossing lies 13
// lengths along, which the plain widening misses by a unit in the last place.
TEST(SegmentIntersections, DecimalWideningOfTheInputs) {
  const Segs s = {0, 0, 0.1f, 0, 1.3f, -1, 1.3f, 1};
  const float binary = static_cast<float>(static_cast<double>(1.3f) / static_cast<double>(0.1f));
  ASSERT_NE(binary, 13.0f);
  EXPECT_EQ(cross(gm02l, s).t1, 13.0f);
  EXPECT_EQ(cross(intersect_segments_text_rounded, s).t1, 13.0f);
  EXPECT_EQ(cross(intersect_segments_2d, s).t1, binary);
}

class CirclePairs : public ::testing::Test {
 protected:
  void SetUp() override { CMDSTA.units_scale = 1.0f; }
  void TearDown() override { CMDSTA = saved_; }

  struct Result {
    std::int32_t status = 99;
    float p[2] = {-7, -7};
  };
  static Result run(std::array<float, 8> data, std::array<float, 2> ref, std::int32_t kind) {
    Result r;
    gm02f(data.data(), ref.data(), kind, r.status, r.p);
    return r;
  }

 private:
  CmdstaBlock saved_{CMDSTA};
};

// Kind 2: a line, then a circle; kind 3: a circle, an unused word, a circle.
TEST_F(CirclePairs, LinesAndCirclesAndTwoCircles) {
  struct Case {
    const char* what;
    std::int32_t kind;
    std::array<float, 8> data;
    std::array<float, 2> ref;
    std::int32_t status;
    float x, y;
  } cases[] = {
      {"pick near (1, 0)", 2, {-5, 0, 5, 0, 0, 0, 1, 0}, {0.9f, 0.3f}, 0, 1, 0},
      {"pick near (-1, 0)", 2, {-5, 0, 5, 0, 0, 0, 1, 0}, {-0.9f, 0.3f}, 0, -1, 0},
      {"tie: the first point, back along the line", 2, {-5, 0, 5, 0, 0, 0, 1, 0}, {0, 5}, 0, -1, 0},
      {"line given backwards", 2, {5, 0, -5, 0, 0, 0, 1, 0}, {0, 5}, 0, 1, 0},
      {"slanted chord", 2, {0, 0, 10, 10, 0, 0, 1, 0}, {1, 1}, 0, std::sqrt(0.5f), std::sqrt(0.5f)},
      {"at distance 2: the foot", 2, {-5, 2, 5, 2, 0, 0, 1, 0}, {3, 3}, -1, 0, 2},
      {"at distance 1: the touching point", 2, {-5, 1, 5, 1, 0, 0, 1, 0}, {3, 3}, 0, 0, 1},
      {"through the centre of a circle of no radius", 2, {-5, 0, 5, 0, 0, 0, 0, 0}, {3, 3}, 0, 0, 0},
      {"a line without length", 2, {0, 0, 0, 0, 0, 0, 1, 0}, {3, 3}, 0, 0, 0},
      {"apart: the middle of the gap", 3, {0, 0, 1, 99, 3, 0, 1, 0}, {9, 9}, 1, 1.5f, 0},
      {"concentric", 3, {2, 3, 1, 99, 2, 3, 2, 0}, {9, 9}, 1, 3.5f, 3},
      {"nested, large first", 3, {0, 0, 5, 99, 1, 0, 1, 0}, {9, 9}, 1, 3.5f, 0},
      {"nested, small first", 3, {1, 0, 1, 99, 0, 0, 5, 0}, {9, 9}, 1, 3.5f, 0},
      {"meeting, pick below", 3, {0, 0, 5, 99, 8, 0, 5, 0}, {4, -1}, 0, 4, -3},
      {"meeting, tie: turned by +a", 3, {0, 0, 5, 99, 8, 0, 5, 0}, {0, 0}, 0, 4, 3},
      {"touching outside", 3, {0, 0, 1, 99, 2, 0, 1, 0}, {9, 9}, 0, 1, 0},
      {"touching inside", 3, {0, 0, 2, 99, 1, 0, 1, 0}, {9, 9}, 0, 2, 0},
      {"a circle of no radius on the other", 3, {0, 0, 0, 99, 1, 0, 1, 0}, {9, 9}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const Result r = run(c.data, c.ref, c.kind);
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_NEAR(r.p[0], c.x, 1e-6f) << c.what;
    EXPECT_NEAR(r.p[1], c.y, 1e-6f) << c.what;
  }
}

// The tolerance on squared distances is (units_scale x 1e-5)^2: a line 1e-6
// beyond a circle of radius 0.01 misses it by 2e-8, which is a miss in an
// inch drawing and a touch in a metric one, (0.000254)^2 being 6.45e-8.
TEST_F(CirclePairs, TheToleranceFollowsTheDrawingUnits) {
  const std::array<float, 8> data = {-1, 0.010001f, 1, 0.010001f, 0, 0, 0.01f, 0};
  struct Case {
    float units_scale;
    std::int32_t status;
  } cases[] = {{1.0f, -1}, {25.4f, 0}};
  for (const auto& c : cases) {
    CMDSTA.units_scale = c.units_scale;
    const Result r = run(data, {1, 1}, 2);
    EXPECT_EQ(r.status, c.status) << c.units_scale;
    EXPECT_EQ(r.p[0], 0.0f);
    EXPECT_EQ(r.p[1], 0.010001f);
  }
  // Centres 1e-4 apart: distinct in inches, concentric in millimetres.
  const std::array<float, 8> circles = {0, 0, 1, 0, 1e-4f, 0, 3, 0};
  CMDSTA.units_scale = 25.4f;
  Result r = run(circles, {0, 0}, 3);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.p[0], 2.0f);
  CMDSTA.units_scale = 1.0f;
  r = run(circles, {0, 0}, 3);
  EXPECT_EQ(r.status, 1);
  EXPECT_NEAR(r.p[0], -2.0f, 1e-4f);  // nested: beyond the small circle, away from the large centre
}

TEST_F(CirclePairs, SegmentKindsAndKindsBeyondThree) {
  Result r = run({0, 0, 2, 0, 1, -1, 1, 1}, {9, 9}, 1);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.p[0], 1.0f);
  EXPECT_EQ(r.p[1], 0.0f);
  r = run({0, 0, 1, 0, 5, 5, 5, 6}, {9, 8}, -3);  // the lines cross outside both
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.p[0], 5.0f);
  EXPECT_EQ(r.p[1], 0.0f);
  r = run({0, 0, 1, 0, 0, 1, 1, 1}, {9, 8}, 0);  // parallel: the reference point
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.p[0], 9.0f);
  EXPECT_EQ(r.p[1], 8.0f);
  r = run({0, 0, 2, 0, 1, -1, 1, 1}, {9, 8}, 4);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.p[0], -7.0f);
  EXPECT_EQ(r.p[1], -7.0f);
}

TEST(CirclePairsDouble, ConcentricByTheGivenTolerance) {
  const double c1[3] = {0, 0, 1}, c2[3] = {0.003, 0, 2}, ref[2] = {0, 0};
  double p[2] = {-7, -7};
  std::int32_t status = 99;
  intersect_circles_d(c1, c2, 1e-5, ref, p, status);  // 9e-6 <= 1e-5
  EXPECT_EQ(status, 1);
  EXPECT_EQ(p[0], 1.5);
  intersect_circles_d(c1, c2, 1e-6, ref, p, status);
  EXPECT_EQ(status, 1);
  EXPECT_NEAR(p[0], -(2 + 0.003 + 1) / 2 + 0.003, 1e-12);
}

}  // namespace
