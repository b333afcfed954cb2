// Vector math: direction angles, unit vectors, cross products, determinants, solves.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/geom/vector_math.h"

namespace {

using V3 = std::array<float, 3>;

// One table serves both precisions. Angles run from 0 up to a full turn, so (dy, dx) = (-1, 1)
// wants 2 pi - pi/4, not -pi/4.
struct AngleCase {
  float dy, dx;
  double want;  // rounded to single precision for at2pi
};

// The direction angle at the axes, in each quadrant and at the tolerance.
const AngleCase angle_cases[] = {
    {1.0f, 0.0f, 1.5707963267948966},
    {0.0f, 0.0f, 0.0},
    {-1.0f, 0.0f, 4.71238898038469},
    {0.0f, -1.0f, 3.141592653589793},
    {-1.0f, 1.0f, 6.283185307179586 - 0.7853981633974483},
    {1.0f, 1.0f, 0.7853981633974483},
    {1.0f, -1.0f, 3.141592653589793 - 0.7853981633974483},
    {-1.0f, -1.0f, 3.141592653589793 + 0.7853981633974483},
    {0.0f, 1.0f, 0.0},
    {5e-11f, 1.0f, 0.0},  // dy below the tolerance
    {-5e-11f, -1.0f, 3.141592653589793},
    {5e-11f, 5e-11f, 1.5707963267948966},  // dx below it, dy positive
    {-5e-11f, 5e-11f, 4.71238898038469},
    {1.0f, -5e-11f, 1.5707963267948966},
};

TEST(VectorMath, At2piTable) {
  for (const auto& c : angle_cases) {
    EXPECT_EQ(at2pi(c.dy, c.dx), static_cast<float>(c.want)) << c.dy << ", " << c.dx;
    EXPECT_NEAR(at2pi_d(c.dy, c.dx), c.want, 1e-15) << c.dy << ", " << c.dx;
  }
}

// Here dy is small but above the tolerance, so it still counts. The true angle, 2 pi - 1e-9, is
// nearer to the float for 2 pi than to the float below it, so a caller of at2pi must allow for a
// result equal to a full turn. The double result keeps the difference.
TEST(VectorMath, At2piJustBelowFullTurnRoundsToSingleFullTurn) {
  const float a = at2pi(-1e-9f, 1.0f);
  EXPECT_EQ(a, static_cast<float>(6.283185307179586));
  EXPECT_LT(at2pi_d(-1e-9, 1.0), 6.283185307179586);
}

TEST(VectorMath, UnitTable) {
  struct Case {
    V3 a;
    std::int32_t flag;
    V3 out;
  } cases[] = {
      {{3, 4, 0}, 0, {0.6f, 0.8f, 0.0f}},
      {{0, 0, -2}, 0, {0, 0, -1}},
      {{1e-11f, 0, 0}, 1, {7, 8, 9}},  // too short: out left as it was
      {{0, 0, 0}, 1, {7, 8, 9}},
  };
  for (const auto& c : cases) {
    V3 out{7, 8, 9};
    // A flag of -5 and an out of (7, 8, 9) are values unit would not produce, so the flag must be
    // written in both outcomes and out only on success.
    std::int32_t flag = -5;
    unit(c.a.data(), out.data(), flag);
    EXPECT_EQ(flag, c.flag);
    EXPECT_EQ(out, c.out);
  }
}

TEST(VectorMath, UnitInPlace) {
  V3 a{0, 3, 4};
  std::int32_t flag = 1;
  unit(a.data(), a.data(), flag);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(a, (V3{0.0f, 0.6f, 0.8f}));
}

TEST(VectorMath, CrossProducts) {
  V3 x{1, 0, 0}, y{0, 1, 0}, out{};
  axb(x.data(), y.data(), out.data());
  EXPECT_EQ(out, (V3{0, 0, 1}));

  // The result may overwrite either input.
  V3 a{1, 2, 3}, b{4, 5, 6};
  // Each component needs inputs that an early store would destroy: with b[0] already -3, the
  // second component would be 3 x -3 - 1 x 6 = -15 instead of 6.
  axb(a.data(), b.data(), b.data());
  EXPECT_EQ(b, (V3{-3, 6, -3}));
  a = {1, 2, 3};
  b = {4, 5, 6};
  axb(a.data(), b.data(), a.data());
  EXPECT_EQ(a, (V3{-3, 6, -3}));

  std::int32_t flag = 0;
  // p is twice q, so the cross product has no direction. Unlike unit, axbu does write out on
  // failure: it held (0, 0, 1) from above and must now be zero.
  V3 p{2, 4, 6}, q{1, 2, 3};
  axbu(p.data(), q.data(), out.data(), flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(out, (V3{0, 0, 0}));

  V3 u{2, 0, 0}, v{0, 0, 3};
  axbu(u.data(), v.data(), out.data(), flag);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(out, (V3{0, -1, 0}));
}

TEST(VectorMath, Combinations) {
  V3 a{1, 2, 3}, b{10, 20, 30}, out{};
  lncm(2.0f, a.data(), -1.0f, b.data(), out.data());
  EXPECT_EQ(out, (V3{-8, -16, -24}));
  vadd(a.data(), b.data(), out.data());
  EXPECT_EQ(out, (V3{11, 22, 33}));
  vsub(a.data(), b.data(), a.data());
  EXPECT_EQ(a, (V3{-9, -18, -27}));
  svv(0.5f, b.data(), b.data());
  EXPECT_EQ(b, (V3{5, 10, 15}));
  EXPECT_EQ(dot(a.data(), b.data()), -9 * 5 - 18 * 10 - 27 * 15);
  EXPECT_EQ(dot_f(a.data(), b.data()), dot(a.data(), b.data()));

  // Halves and quarters are exact in binary, so exact comparison holds. The difference (0.5, 1.75,
  // 1) is doubled in place, giving 3.5 in the middle.
  double ad[3] = {1, 2, 3}, bd[3] = {0.5, 0.25, 2}, od[3];
  vsub_d(ad, bd, od);
  EXPECT_EQ(od[0], 0.5);
  EXPECT_EQ(od[2], 1.0);
  svv_d(2.0, od, od);
  EXPECT_EQ(od[1], 3.5);
  EXPECT_EQ(dot_d(ad, bd), 0.5 + 0.5 + 6.0);
}

TEST(VectorMath, Determinants) {
  const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  const float swapped[9] = {0, 1, 0, 1, 0, 0, 0, 0, 1};
  const float general[9] = {2, -1, 0, 1, 3, 4, 0, 5, 1};
  EXPECT_EQ(det3(identity), 1.0f);
  EXPECT_EQ(det3(swapped), -1.0f);
  EXPECT_EQ(det3(general), 2 * (3 - 20) + 1 * (1 - 0));
}

// The second case fixes the row convention: 2 (1, 1, 0) + 3 (0, 1, 0) + 7 (0, 0, 1) = (2, 5, 7),
// while solving m x = b would give x0 = -3. The last matrix is not singular, but its determinant
// of 8e-6 is already refused, and a refusal leaves x at -7.
TEST(VectorMath, Solve3Table) {
  struct Case {
    float m[9];
    V3 b;
    std::int32_t flag;
    V3 x;
  } cases[] = {
      {{1, 0, 0, 0, 2, 0, 0, 0, 4}, {1, 1, 1}, 0, {1.0f, 0.5f, 0.25f}},
      // x0 r0 + x1 r1 + x2 r2 = b: b in the basis of the rows.
      {{1, 1, 0, 0, 1, 0, 0, 0, 1}, {2, 5, 7}, 0, {2, 3, 7}},
      // Two equal rows, and a determinant just below the limit.
      {{1, 2, 3, 1, 2, 3, 0, 0, 1}, {1, 1, 1}, 1, {-7, -7, -7}},
      {{0.002f, 0, 0, 0, 0.002f, 0, 0, 0, 2}, {1, 1, 1}, 1, {-7, -7, -7}},
  };
  for (const auto& c : cases) {
    V3 x{-7, -7, -7};
    std::int32_t flag = -1;
    solve3(c.m, c.b.data(), x.data(), flag);
    EXPECT_EQ(flag, c.flag);
    EXPECT_EQ(x, c.x);
  }
}

// The right-hand side is also the output, so no word of it may be replaced while a later unknown
// still needs it.
TEST(VectorMath, Solve3IntoItsRightHandSide) {
  const float m[9] = {1, 0, 0, 0, 2, 0, 0, 0, 4};
  V3 b{1, 1, 1};
  std::int32_t flag = 1;
  solve3(m, b.data(), b.data(), flag);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(b, (V3{1.0f, 0.5f, 0.25f}));
}

}  // namespace
