// The tables that turn a surface's samples into Bezier control points:
// their telling entries, their corners, and fills in any order.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "exchange/iges/export/iges_surface.h"

namespace {

// Samples k = 1 .. n of a made-up surface, distinct in every coordinate.
std::vector<double> made_up_samples(std::int32_t n) {
  std::vector<double> s;
  for (std::int32_t k = 1; k <= n; ++k) s.insert(s.end(), {std::sin(k) * 10.0, k * 0.25, std::cos(3.0 * k) - k});
  return s;
}

void expect_float(double got, float want) { EXPECT_EQ(got, static_cast<double>(want)); }

TEST(SurfaceTables, TheNineByNineTableHoldsItsTellingEntries) {
  SampleToBezierTable t;
  fill_bezier_table_9x9(t);
  expect_float(t.at(45, 45), 124063.875f);
  for (const auto& [i, j] : {std::pair{46, 46}, {55, 55}, {56, 56}}) expect_float(t.at(i, j), 124063.875f);
  expect_float(t.at(2, 1), -1.8289647f);
  expect_float(t.at(11, 1), -1.8289647f);
  EXPECT_NEAR(t.at(12, 1), 3.3451118, 2 * 3.3451118 * 1.2e-7);
  EXPECT_NEAR(t.at(13, 13), 524.9033, 2 * 524.9033 * 1.2e-7);
  EXPECT_NEAR(t.at(34, 34), 38207.215, 2 * 38207.215 * 1.2e-7);
  expect_float(t.at(1, 1), 1.0f);
  expect_float(t.at(100, 100), 1.0f);
  // Row 11: the factor's row 1 in columns 1, 11, .. 91, zero elsewhere.
  const float row_1[10] = {-1.8289647f, 8.99997f,    -17.999887f, 27.999748f, -31.499626f,
                           25.199633f,  -13.999757f, 5.1427517f,  -1.124973f, 0.11110799f};
  for (std::int32_t j = 1; j <= 100; ++j)
    EXPECT_EQ(t.at(11, j), (j - 1) % 10 == 0 ? static_cast<double>(row_1[(j - 1) / 10]) : 0.0) << j;
}

TEST(SurfaceTables, TheFourByFourTableHoldsExactProductsOfItsFractions) {
  SampleToBezierTable t;
  fill_bezier_table_4x4(t);
  const double row_7[25] = {169.0 / 144, -13.0 / 3, 13.0 / 4, -13.0 / 9, 13.0 / 48, -13.0 / 3, 16,
                            -12,         16.0 / 3,  -1,       13.0 / 4,  -12,       9,         -4,
                            3.0 / 4,     -13.0 / 9, 16.0 / 3, -4,        16.0 / 9,  -1.0 / 3,  13.0 / 48,
                            -1,          3.0 / 4,   -1.0 / 3, 1.0 / 16};
  for (std::int32_t j = 1; j <= 25; ++j) expect_float(t.at(7, j), static_cast<float>(row_7[j - 1]));
  expect_float(t.at(2, 1), static_cast<float>(-13.0 / 12));
  expect_float(t.at(13, 13), static_cast<float>(400.0 / 9));
  EXPECT_NEAR(t.at(13, 7), 12.641975, 2 * 12.641975 * 1.2e-7);
  expect_float(t.at(25, 25), 1.0f);
}

TEST(SurfaceTables, TheOneByNineTableConvertsEachEndOfUApart) {
  SampleToBezierTable t;
  fill_bezier_table_1x9(t);
  expect_float(t.at(3, 1), -1.8289647f);
  expect_float(t.at(3, 3), 8.99997f);
  expect_float(t.at(12, 12), 352.22702f);
  expect_float(t.at(20, 20), 1.0f);
  EXPECT_EQ(t.at(3, 2), 0.0);
  // Changing sample 2 (the end of u on the first row) moves no odd control point.
  std::vector<double> s = made_up_samples(20);
  const std::vector<double> before = bezier_control_points(t, 20, s);
  s[3] += 5.0;
  const std::vector<double> after = bezier_control_points(t, 20, s);
  for (std::size_t i = 0; i < 20; i += 2)
    for (std::size_t c = 0; c < 3; ++c) EXPECT_EQ(after[3 * i + c], before[3 * i + c]) << i;
}

// The patch passes through its first and last samples whatever was filled before.
TEST(SurfaceTables, EveryTableKeepsTheFirstAndLastSamplesAndAFillIsAsFresh) {
  struct Case {
    void (*fill)(SampleToBezierTable&);
    std::int32_t n;
  };
  const Case cases[] = {{fill_bezier_table_9x9, 100}, {fill_bezier_table_4x4, 25}, {fill_bezier_table_1x9, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    const std::vector<double> s = made_up_samples(c.n);
    SampleToBezierTable fresh, used;
    c.fill(fresh);
    fill_bezier_table_9x9(used);
    fill_bezier_table_4x4(used);
    fill_bezier_table_1x9(used);
    c.fill(used);
    const std::vector<double> a = bezier_control_points(fresh, c.n, s), b = bezier_control_points(used, c.n, s);
    EXPECT_EQ(a, b);
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(a[k], s[k]);
      EXPECT_EQ(a[a.size() - 3 + k], s[s.size() - 3 + k]);
    }
  }
}

// A bilinear patch sampled at (iu / 4, iv / 4) is its own Bezier net there;
// constant samples give control points that constant within the tables' rounding.
TEST(SurfaceTables, ABilinearPatchAndAConstantComeBackThroughTheTables) {
  SampleToBezierTable t;
  fill_bezier_table_4x4(t);
  std::vector<double> s;
  for (int iv = 0; iv <= 4; ++iv)
    for (int iu = 0; iu <= 4; ++iu) {
      const double u = iu / 4.0, v = iv / 4.0;
      s.insert(s.end(), {u, v, 3.0 * u * v + 1.0});
    }
  const std::vector<double> cp = bezier_control_points(t, 25, s);
  for (std::size_t k = 0; k < cp.size(); ++k) EXPECT_NEAR(cp[k], s[k], 1e-5) << k;
  struct Case {
    void (*fill)(SampleToBezierTable&);
    std::int32_t n;
    double tolerance;
  };
  const Case cases[] = {
      {fill_bezier_table_4x4, 25, 4e-6}, {fill_bezier_table_1x9, 20, 1e-5}, {fill_bezier_table_9x9, 100, 0.02}};
  for (const Case& c : cases) {
    c.fill(t);
    const std::vector<double> constant(static_cast<std::size_t>(3 * c.n), 2.5);
    for (const double v : bezier_control_points(t, c.n, constant)) EXPECT_NEAR(v, 2.5, 2.5 * c.tolerance) << c.n;
  }
}

}  // namespace
