// The small plane routines: distances, feet, offsets, angles, guards and slopes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "engine/geom/plane_primitives.h"
#include "engine/store/saved_state.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTurn = 6.2831855f;

class PlanePrimitives : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = CMDSTA;
    CMDSTA.pi = kPi;
  }
  void TearDown() override { CMDSTA = saved; }
  CmdstaBlock saved{CMDSTA};
};

TEST_F(PlanePrimitives, DistancesByMode) {
  const float p[3] = {1, 2, 3}, q[3] = {4, 6, 15};
  struct Case {
    std::int32_t mode;
    float want;
  } cases[] = {{-5, 25}, {0, 25}, {1, 5}, {2, 169}, {3, 13}, {7, 13}};
  for (const auto& c : cases) {
    float d = -1;
    gm07c(p, q, c.mode, d);
    EXPECT_EQ(d, c.want) << c.mode;
    const double pd[3] = {1, 2, 3}, qd[3] = {4, 6, 15};
    double dd = -1;
    distance_by_mode_d(pd, qd, c.mode, dd);
    EXPECT_EQ(dd, c.want) << c.mode;
  }
  float d = 0;
  gm07(p, q, d);
  EXPECT_EQ(d, 5.0f);
}

TEST_F(PlanePrimitives, NearerOfTwo) {
  struct Case {
    std::array<float, 3> p;
    std::array<float, 6> pts;
    std::int32_t n, which;
    std::array<float, 3> p_after;
  } cases[] = {
      {{0, 0, 9}, {3, 0, 0, 2, 7, 7}, 2, 1, {0, 2, 9}},  // z left as it was
      {{0, 0, 9}, {1, 0, 0, 1, 7, 7}, 2, 0, {1, 0, 9}},  // tie: the first
      {{0, 0, 0}, {0, 0, 5, 0, 0, 4}, 3, 1, {0, 0, 4}},
      {{0, 0, 0}, {0, 0, 4, 0, 0, 5}, 3, 0, {0, 0, 4}},
  };
  for (const auto& c : cases) {
    auto p = c.p;
    std::int32_t which = -1;
    gm07a(p.data(), c.pts.data(), c.n, which);
    EXPECT_EQ(which, c.which);
    EXPECT_EQ(p, c.p_after);

    double pd[3] = {c.p[0], c.p[1], c.p[2]};
    double ptsd[6];
    for (int i = 0; i < 6; ++i) ptsd[i] = c.pts[static_cast<std::size_t>(i)];
    std::int32_t w = -1;
    nearer_of_two_d(pd, ptsd, c.n, w);
    EXPECT_EQ(w, c.which);
    EXPECT_EQ(pd[0], c.p[0]);  // nothing copied
  }
  const double p[3] = {0, 0, 0}, pts[8] = {1, 1, 1, 1, 0, 0, 0, 0};
  std::int32_t w = 42;
  nearer_of_two_d(p, pts, 4, w);
  EXPECT_EQ(w, 42);
}

TEST_F(PlanePrimitives, PointEquality) {
  struct Case {
    float p[3], q[3];
    std::int32_t ndim, coarse, fine;
  } cases[] = {
      {{0, 0, 0}, {0.0009f, 0.0009f, 0}, 2, 1, 0},
      {{0, 0, 0}, {0.002f, 0, 0}, 2, 0, 0},
      {{0, 0, 0}, {0, 0, 5}, 2, 1, 1},  // z not looked at in 2-D
      {{0, 0, 0}, {0, 0, 5}, 3, 0, 0},
      {{1, 1, 1}, {1, 1, 1.0005f}, 3, 1, 0},
      {{1, 1, 1}, {1, 1, 1}, 3, 1, 1},
  };
  for (const auto& c : cases) {
    std::int32_t same = -1;
    gm07b(c.p, c.q, c.ndim, same);
    EXPECT_EQ(same, c.coarse);
    points_equal_fine(c.p, c.q, c.ndim, same);
    EXPECT_EQ(same, c.fine);
  }
}

TEST_F(PlanePrimitives, SmallVectorRoutines) {
  float a[2] = {5, 7}, b[2] = {2, 3}, out[2];
  gm11(a, b, out);
  EXPECT_EQ(out[0], 3);
  EXPECT_EQ(out[1], 4);
  gm12(a, b, out);
  EXPECT_EQ(out[0], 7);
  EXPECT_EQ(out[1], 10);
  float v[2] = {3, 4};
  gm13(v);
  EXPECT_EQ(v[0], 0.6f);
  EXPECT_EQ(v[1], 0.8f);
  float w[3] = {0, 0, -2};
  gm13a(w);
  EXPECT_EQ(w[2], -1.0f);
  // A zero vector has no direction: it is left as it is, without a division by zero.
  float z[3] = {0, 0, 0};
  gm13(z);
  gm13a(z);
  EXPECT_EQ(z[0], 0.0f);
  EXPECT_EQ(z[2], 0.0f);

  const float c[2] = {1, 2};
  gm08(out, c, 3, kPi / 2);
  EXPECT_NEAR(out[0], 1.0f, 1e-6f);
  EXPECT_EQ(out[1], 5.0f);
}

TEST_F(PlanePrimitives, PointOnCircleTowards) {
  struct Case {
    float c[3], q[2], out[2];
  } cases[] = {
      {{1, 1, 2}, {4, 5}, {1 + 0.6f * 2, 1 + 0.8f * 2}},
      {{1, 1, 2}, {1, 1}, {1, 1}},  // q at the centre
      {{0, 0, 5}, {-1, 0}, {-5, 0}},
  };
  for (const auto& k : cases) {
    float out[2] = {-9, -9};
    gm01c(k.c, k.q, out);
    EXPECT_FLOAT_EQ(out[0], k.out[0]);
    EXPECT_FLOAT_EQ(out[1], k.out[1]);
  }
}

TEST_F(PlanePrimitives, OffsetSegment) {
  struct Case {
    float seg[4];
    std::int32_t side;
    float dist;
    float out[4];
  } cases[] = {
      {{0, 0, 10, 0}, 0, 2, {0, 2, 10, 2}},  // left of +x is +y
      {{0, 0, 10, 0}, 1, 2, {0, -2, 10, -2}}, {{1, 1, 1, 5}, 0, 3, {-2, 1, -2, 5}},
      {{4, 4, 4, 4}, 0, 2, {6, 4, 6, 4}},  // no length: along +x
      {{4, 4, 4, 4}, 7, 2, {2, 4, 2, 4}},  // or -x
  };
  for (const auto& c : cases) {
    float out[4];
    gm06(c.seg, c.side, c.dist, out);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(out[i], c.out[i]) << i;
  }
}

TEST_F(PlanePrimitives, FeetOfPerpendiculars) {
  struct Case {
    float p1[2], p2[2], p[2], foot[2], t;
  } cases[] = {
      {{0, 0}, {10, 0}, {3, 5}, {3, 0}, 0.3f},
      {{0, 0}, {10, 0}, {-5, 1}, {-5, 0}, -0.5f},  // unbounded
      {{0, 0}, {2, 2}, {2, 0}, {1, 1}, 0.5f},
      {{3, 3}, {3, 3}, {5, 5}, {3, 3}, 0.0f},  // no length: the guarded divisor
  };
  for (const auto& c : cases) {
    float foot[2], t = -9;
    gm01e(c.p1, c.p2, c.p, foot, t);
    EXPECT_FLOAT_EQ(foot[0], c.foot[0]);
    EXPECT_FLOAT_EQ(foot[1], c.foot[1]);
    EXPECT_FLOAT_EQ(t, c.t);

    const float seg[4] = {c.p1[0], c.p1[1], c.p2[0], c.p2[1]};
    float out[2];
    gm01a(seg, c.p, out);
    EXPECT_FLOAT_EQ(out[0], c.foot[0]);
    EXPECT_FLOAT_EQ(out[1], c.foot[1]);
  }
}

TEST_F(PlanePrimitives, FootInDoubleUsesDecimalValues) {
  // 0.1 and 0.3 are taken as the decimals they were keyed as: the foot of
  // (0.2, 1) on the line through them comes out as 0.2 exactly rounded.
  const float seg[4] = {0.1f, 0.0f, 0.3f, 0.0f};
  const float p[2] = {0.2f, 1.0f};
  float out[2];
  gm01a(seg, p, out);
  EXPECT_EQ(out[0], 0.2f);
  EXPECT_EQ(out[1], 0.0f);
}

TEST_F(PlanePrimitives, Foot3d) {
  struct Case {
    float p1[3], p2[3], q[3], foot[3], t;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 4}, {3, 3, 1}, {0, 0, 1}, 0.25f},
      {{1, 1, 1}, {1, 1, 1}, {5, 5, 5}, {1, 1, 1}, 0.0f},  // no direction: p1 itself
  };
  for (const auto& c : cases) {
    float foot[3], t = -9;
    gm01q(c.p1, c.p2, c.q, foot, t);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(foot[i], c.foot[i]);
    EXPECT_EQ(t, c.t);
  }
}

TEST_F(PlanePrimitives, AngleBetweenSegments) {
  struct Case {
    float s1[4], s2[4], want;
  } cases[] = {
      {{0, 0, 1, 0}, {0, 0, 0, 1}, kPi / 2},
      {{0, 0, 1, 0}, {0, 0, 0, -1}, -kPi / 2},
      {{0, 0, 1, 0}, {5, 5, 4, 5}, kPi},
      {{0, 0, 1, 0}, {0, 0, 1, 1}, 0.7853982f},
      {{0, 0, 1, 0}, {0, 0, -1, -1}, -(kPi - 0.7853982f)},
      {{0, 0, 1, 0}, {0, 0, 2, 0}, 0.0f},
  };
  for (const auto& c : cases) {
    float a = -9;
    gm24(c.s1, c.s2, a);
    EXPECT_FLOAT_EQ(a, c.want);
  }
}

TEST_F(PlanePrimitives, GuardsTable) {
  struct Case {
    float x, want;
  } f_cases[] = {{0.0f, 1e-6f},  {-0.0f, 1e-6f}, {-1e-7f, -1e-6f}, {1e-7f, 1e-6f},
                 {1e-6f, 1e-6f}, {-2.5f, -2.5f}, {3.0f, 3.0f}};
  for (const auto& c : f_cases) EXPECT_EQ(gm26f(c.x), c.want) << c.x;

  struct DCase {
    double x, want;
  } d_cases[] = {{0.0, 1e-10},     {-5e-11, -1e-10}, {5e-11, 1e-10}, {1e-10, 1e-10},
                 {-1e-10, -1e-10}, {2e-10, 2e-10},   {-7.0, -7.0}};
  for (const auto& c : d_cases) {
    double x = c.x;
    gm26d(x);
    EXPECT_EQ(x, c.want) << c.x;
  }

  EXPECT_EQ(gm23f(1, 2), 2);
  EXPECT_EQ(gm23f(3, -2), 3);
  EXPECT_EQ(gm23f(-0.0f, 0.0f), -0.0f);
  EXPECT_TRUE(std::signbit(gm23f(-0.0f, 0.0f)));  // equal: a

  EXPECT_FLOAT_EQ(gm24f(1.0f, 0.0f), 1.0f);
  EXPECT_FLOAT_EQ(gm24f(2.0f, 1.0f), 1.0f / 3.0f);
  EXPECT_EQ(gm24f(1.0f, -1.0f), 2.0f / 1e-6f);  // 1 + ab = 0 counts as positive
  EXPECT_EQ(gm24f(3.0f, -1.0f / 3.0f), (3.0f + 1.0f / 3.0f) / gm26f(1.0f + 3.0f * (-1.0f / 3.0f)));
}

TEST_F(PlanePrimitives, TangentOfDegrees) {
  struct Case {
    float deg;
    double want;
    double tol;
  } cases[] = {
      {-30, std::tan(330.0 * M_PI / 180.0), 1e-5},
      {45, 1.0, 1e-6},
      {405, 1.0, 1e-6},
      {-720, 0.0, 2e-6},
      {0, 0.0, 0.0},
      {90, 1e6, 2e-3 * 1e6},  // the guarded cosine
      {270, 1e6, 2e-3 * 1e6},  // the factor's cosine there is a tiny negative
  };
  for (const auto& c : cases) EXPECT_NEAR(gm27f(c.deg), c.want, c.tol) << c.deg;
}

TEST_F(PlanePrimitives, AnglePairNormalisationTable) {
  struct Case {
    std::int32_t mode;
    float a0, a1, want0, want1;
  } cases[] = {
      {1, -kPi / 2, kPi / 2, -kPi / 2 + kTurn, kPi / 2 + kTurn},
      {1, kTurn, 2 * kTurn, 0.0f, kTurn},
      {1, 1.0f, 1.0f, 1.0f, 1.0f},
      {1, 1.0f, 1.0f + kTurn, 1.0f, 1.0f + kTurn},  // a full turn stays one
      {1, 7.0f, 0.5f, 7.0f - kTurn, 0.5f + kTurn},
      {1, 1.0f, 20.0f, 1.0f, 20.0f - kTurn - kTurn - kTurn},
      {2, -90.0f, 90.0f, 270.0f, 450.0f},
      {0, 360.0f, 720.0f, 0.0f, 360.0f},
      {0, 725.0f, -10.0f, 5.0f, 350.0f},
  };
  for (const auto& c : cases) {
    float a[2] = {c.a0, c.a1};
    normalize_angle_pair(c.mode, a);
    EXPECT_EQ(a[0], c.want0) << c.a0 << ", " << c.a1;
    EXPECT_EQ(a[1], c.want1) << c.a0 << ", " << c.a1;
  }
}

TEST_F(PlanePrimitives, AnglePairNormalisationEndsOnAnyInput) {
  const float inf = std::numeric_limits<float>::infinity();
  float a[2] = {inf, 1.0f};
  normalize_angle_pair(1, a);
  EXPECT_EQ(a[0], inf);
  float b[2] = {1e30f, -1e30f};
  normalize_angle_pair(1, b);
  EXPECT_GE(b[0], 0.0f);
  EXPECT_LT(b[0], kTurn);
  EXPECT_GE(b[1], b[0]);
  EXPECT_LE(b[1] - b[0], kTurn);
}

TEST_F(PlanePrimitives, PointOfListTable) {
  const float pts2[] = {1, 5, 0, 7, 0, 2};
  const float pts3[] = {1, 1, 1, 2, 0, 9, 2, 0, 3, -4, 8, 9};
  const float ref[3] = {2.1f, 0.2f, 2.5f};
  struct Case {
    std::int32_t mode, n;
    const float* pts;
    std::int32_t code;
    std::array<float, 3> want;
  } cases[] = {
      {1, -3, pts2, 1008, {0, 2, -1}},  // smallest x; the tie goes to the smaller y
      {1, -3, pts2, 1006, {0, 2, -1}}, {1, -3, pts2, 1005, {1, 5, -1}},
      {1, -3, pts2, 1009, {0, 7, -1}}, {1, -3, pts2, 1010, {0, 2, -1}},
      {1, -3, pts2, 1011, {1, 5, -1}},  // z code on a 2-D list: the first point
      {1, -3, pts2, 4711, {1, 5, -1}}, {1, -1, pts2, 1009, {1, 5, -1}},
      {1, 4, pts3, 1011, {2, 0, 9}},  // z tie: the larger x decides
      {1, 4, pts3, 1012, {1, 1, 1}},   {1, 4, pts3, 1007, {2, 0, 9}},  // x tie: y ties too: the candidate stays
      {1, 4, pts3, 1010, {2, 0, 3}},  // y tie: the smaller z decides
      {0, 4, pts3, 0, {2, 0, 3}},      {0, -3, pts2, 0, {0, 2, -1}},
  };
  for (const auto& c : cases) {
    std::array<float, 3> out{-1, -1, -1};
    gm30(c.mode, c.n, c.pts, ref, c.code, out.data());
    EXPECT_EQ(out, c.want) << c.mode << " " << c.n << " " << c.code;
  }
  std::array<float, 3> out{-1, -1, -1};
  gm30(1, 0, pts3, ref, 1005, out.data());
  EXPECT_EQ(out, (std::array<float, 3>{-1, -1, -1}));
}

TEST_F(PlanePrimitives, SplineFormulas) {
  const float xs[3] = {0, 1, 2}, ys[3] = {0, 1, 4};
  float slope = 0;
  gm20(2, 1, xs, ys, slope);  // start: (1 * 20 + 4 * 2) / (1 * 20 + 2 * 2)
  EXPECT_FLOAT_EQ(slope, 28.0f / 24.0f);
  gm20(1, 3, xs, ys, slope);  // end: (-4 * 10 - 3 * 20) / (-2 * 10 - 1 * 20)
  EXPECT_FLOAT_EQ(slope, 2.5f);
  // Three equal points: the guarded denominator.
  const float same[3] = {1, 1, 1};
  gm20(2, 1, same, same, slope);
  EXPECT_EQ(slope, 0.0f);

  EXPECT_FLOAT_EQ(cubic_span_start_curvature(0.0f, 0.0f, 2.0f), 0.0f);
  EXPECT_FLOAT_EQ(cubic_span_start_curvature(1.0f, 0.0f, 2.0f), static_cast<float>(-4.0 / (2.0 * std::pow(2.0, 1.5))));
  EXPECT_FLOAT_EQ(cubic_span_end_curvature(0.0f, 1.0f, 2.0f), static_cast<float>(4.0 / (2.0 * std::pow(2.0, 1.5))));
  EXPECT_EQ(cubic_span_start_curvature(1.0f, 1.0f, 0.0f), 0.0f);
  EXPECT_EQ(cubic_span_end_curvature(1.0f, 1.0f, 0.0f), 0.0f);
}

}  // namespace
