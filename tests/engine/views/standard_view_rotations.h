// The rotations of the eight standard views, worked out from the views they
// are (plan, front, side, the 30-degree turn, bottom, other side, back and
// the isometric axes), and the checks a stored rotation must pass.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

namespace standard_views {

using Rotation = std::array<double, 9>;  // row by row

// Rotation of standard view n (1-8).
inline Rotation rotation(int n) {
  // View 4: a turn of 30 degrees about x after one of 30 degrees about y.
  const double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
  // View 8: the isometric axes.
  const double r2 = 1 / std::sqrt(2.0), r3 = 1 / std::sqrt(3.0), r6 = 1 / std::sqrt(6.0);
  switch (n) {
    case 1: return {1, 0, 0, 0, 1, 0, 0, 0, 1};
    case 2: return {1, 0, 0, 0, 0, 1, 0, -1, 0};
    case 3: return {0, 0, -1, 0, 1, 0, 1, 0, 0};
    case 4: return {c, -s * s, s * c, 0, c, s, -s, -s * c, c * c};
    case 5: return {1, 0, 0, 0, 0, -1, 0, 1, 0};
    case 6: return {0, 0, 1, 0, 1, 0, -1, 0, 0};
    case 7: return {-1, 0, 0, 0, 1, 0, 0, 0, -1};
    default: return {r2, r2, 0, -r6, r6, 2 * r6, r3, -r3, r3};
  }
}

// Expects the nine stored words `word(k)` of view n to be its rotation to
// single precision, and to be a rotation: orthonormal rows, determinant 1.
inline void expect_rotation(int n, const std::function<float(std::int32_t)>& word) {
  SCOPED_TRACE(n);
  const Rotation want = rotation(n);
  float m[9];
  for (std::int32_t k = 0; k < 9; ++k) {
    m[k] = word(k);
    EXPECT_NEAR(m[k], want[static_cast<std::size_t>(k)], 2e-7) << "word " << k;
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const double dot = m[3 * i] * m[3 * j] + m[3 * i + 1] * m[3 * j + 1] + m[3 * i + 2] * m[3 * j + 2];
      EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-6) << "rows " << i << " and " << j;
    }
  const double det =
      m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) + m[2] * (m[3] * m[7] - m[4] * m[6]);
  EXPECT_NEAR(det, 1.0, 1e-6);
}

}  // namespace standard_views
