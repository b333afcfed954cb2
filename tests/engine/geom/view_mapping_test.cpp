// View transforms: identity, round trips, composition, and pixel rounding.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "engine/geom/view_mapping.h"

namespace {

using V3 = std::array<float, 3>;
using T12 = std::array<float, 12>;

// A view turned about x by 30 degrees and about z by 50, moved by (4, -2, 7).
T12 turned_view() {
  const double a = 30.0 * M_PI / 180.0, b = 50.0 * M_PI / 180.0;
  const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
  // R = Rx(a) Rz(b)
  const double r[9] = {cb, -sb, 0, ca * sb, ca * cb, -sa, sa * sb, sa * cb, ca};
  // Words 0-8 hold the rotation row by row and words 9-11 the shift. The rotation is worked out in
  // double and then rounded, so it is orthonormal only to single precision and the tests using it
  // need tolerances.
  T12 t{};
  for (int i = 0; i < 9; ++i) t[static_cast<std::size_t>(i)] = static_cast<float>(r[i]);
  t[9] = 4;
  t[10] = -2;
  t[11] = 7;
  return t;
}

// The top view has no turn and no shift, so it also serves as the expected identity transform
// below.
const T12 kTop = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
// The front view: x stays, the view's y is model z, depth is -model y.
const T12 kFront = {1, 0, 0, 0, 0, 1, 0, -1, 0, 10, 20, 30};

// The shift must cancel along with the rotation, which the non-zero words 9-11 of the front and
// turned views put to the test.
TEST(ViewMapping, TransformFromAViewToItselfIsTheIdentity) {
  for (const T12& v : {kTop, kFront, turned_view()}) {
    T12 m{};
    transform_between(v.data(), v.data(), m.data());
    for (int i = 0; i < 12; ++i)
      EXPECT_NEAR(m[static_cast<std::size_t>(i)], kTop[static_cast<std::size_t>(i)], 1e-6f) << i;
    double md[12];
    transform_between_d(v.data(), v.data(), md);
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(md[i], kTop[static_cast<std::size_t>(i)], 1e-6) << i;
  }
}

TEST(ViewMapping, MappingThereAndBackReturnsThePoint) {
  const V3 points[] = {{0, 0, 0}, {1, 2, 3}, {-12.5f, 40, 0.25f}};
  for (const T12& v : {kTop, kFront, turned_view()}) {
    for (const V3& p : points) {
      V3 view{}, back{};
      gm15(p.data(), v.data(), view.data());
      gm16(view.data(), v.data(), back.data());
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[static_cast<std::size_t>(i)], p[static_cast<std::size_t>(i)], 1e-5f);
      // In place.
      V3 q = p;
      // The in-place results are compared exactly with the separate ones: sharing the buffer may
      // not change even the rounding.
      gm15(q.data(), v.data(), q.data());
      EXPECT_EQ(q, view);
      gm16(q.data(), v.data(), q.data());
      EXPECT_EQ(q, back);

      double pd[3] = {p[0], p[1], p[2]}, vd[3], bd[3];
      // gm15_d takes its transform in double but gm16_d takes the float one, so only the way out
      // needs a widened copy.
      double md[12];
      for (int i = 0; i < 12; ++i) md[i] = v[static_cast<std::size_t>(i)];
      gm15_d(pd, md, vd);
      gm16_d(vd, v.data(), bd);
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(bd[i], pd[i], 1e-5);
    }
  }
}

// A point given in the turned view reaches the front view by two roads: through model space with
// gm16 and gm15, and directly with the combined transform. The first argument of transform_between
// is the view left, the second the view entered.
TEST(ViewMapping, TransformBetweenViewsGoesThroughTheModel) {
  const T12 a = turned_view();
  T12 m{};
  transform_between(a.data(), kFront.data(), m.data());
  const V3 in_a{3, -1, 2};
  V3 model{}, in_front{}, direct{};
  gm16(in_a.data(), a.data(), model.data());
  gm15(model.data(), kFront.data(), in_front.data());
  gm15(in_a.data(), m.data(), direct.data());
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(direct[static_cast<std::size_t>(i)], in_front[static_cast<std::size_t>(i)], 1e-5f);
}

TEST(ViewMapping, RotationOnlyAndComposition) {
  const V3 v{1, 2, 3};
  V3 out{};
  // Only the rows of the front view act: (1, 2, 3) gives x = 1, y = 3 and depth -2, with nothing
  // of its shift (10, 20, 30).
  gm15a(v.data(), kFront.data(), out.data());
  EXPECT_EQ(out, (V3{1, 3, -2}));

  // The transform after itself is the transform applied twice; out may be b.
  const T12 t = turned_view();
  T12 twice{};
  gm17(t.data(), t.data(), twice.data());
  // into_b starts as a copy of t, so any word gm17 stored before it had finished reading b would
  // make the result differ from twice.
  T12 into_b = t;
  gm17(t.data(), into_b.data(), into_b.data());
  EXPECT_EQ(into_b, twice);
  const V3 p{1, -2, 0.5f};
  V3 once{}, again{}, composed{};
  gm15(p.data(), t.data(), once.data());
  gm15(once.data(), t.data(), again.data());
  gm15(p.data(), twice.data(), composed.data());
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(composed[static_cast<std::size_t>(i)], again[static_cast<std::size_t>(i)], 1e-5f);
}

// Rounding adds 0.5 and then drops the fraction, so it is uneven below zero: -2.7 becomes -2, not
// -3. The map is two rows of three factors and an offset. Its z factors are 0, so the 99 passed as
// z has no effect.
TEST(ViewMapping, PixelRoundingTable) {
  // Pixel x = model x, pixel y = 2 model y + 1.
  const float w2p[8] = {1, 0, 0, 0, 0, 2, 0, 1};
  struct Case {
    float x, y;
    std::int32_t px, py;
  } cases[] = {
      {-2.7f, 0, -2, 1},  // -2.2 truncates towards zero
      {-0.6f, 0, 0, 1},
      {-0.4f, 0, 0, 1},
      {2.6f, 0, 3, 1},
      {2.4f, -1.3f, 2, -1},  // y: -1.6 + 0.5 = -1.1
      {1e20f, 0, std::numeric_limits<std::int32_t>::min(), 1},  // no conversion: the host's invalid answer
  };
  for (const auto& c : cases) {
    const float p[3] = {c.x, c.y, 99};
    std::int32_t pixel[2] = {7, 7};
    pixel_of_point(w2p, p, pixel);
    EXPECT_EQ(pixel[0], c.px) << c.x;
    EXPECT_EQ(pixel[1], c.py) << c.y;
  }
}

// Each axis is scale x pixel + offset: 0.5 x 10 + 1 = 6 and -0.25 x 20 + 100 = 95. The guarded
// form cuts at 3.4e38 either way, which catches infinities and also finite values beyond it, as in
// the last case. The plain form lets both through.
TEST(ViewMapping, PixelToViewWithGuards) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const std::int32_t pixel[2] = {10, 20};
  struct Case {
    float s[4];
    float guarded[2], plain_x;
  } cases[] = {
      {{0.5f, 1, -0.25f, 100}, {6, 95}, 6},
      {{3.402e38f, 1, -0.25f, 100}, {3.4e38f, 95}, kInf},
      {{-3.402e38f, 1, 1, -3.402e38f}, {-3.4e38f, -3.4e38f}, -kInf},
      {{1, 3.402e38f, 1, 0}, {3.4e38f, 20}, 3.402e38f + 10},
  };
  for (const auto& c : cases) {
    float out[2];
    view_xy_of_pixel_guarded(c.s, pixel, out);
    EXPECT_EQ(out[0], c.guarded[0]);
    EXPECT_EQ(out[1], c.guarded[1]);
    view_xy_of_pixel(c.s, pixel, out);
    EXPECT_EQ(out[0], c.plain_x);
  }
}

// Nodes lie at origin + k x spacing: for 5 with origin 0.5 and spacing 2, k = 2.25 goes to 2,
// giving 4.5. Ties go down on both sides of zero, unlike std::round, which would take 3.5 to 4.
// With spacing 0 the value comes back unchanged and the origin is ignored.
TEST(ViewMapping, GridNodeTable) {
  struct Case {
    float w, origin, spacing, want;
  } cases[] = {
      {3.2f, 0, 1, 3},    {3.5f, 0, 1, 3},  // half-way: the lower node
      {3.75f, 0, 1, 4},   {-3.5f, 0, 1, -4},  // half-way below zero: still the lower node
      {-3.25f, 0, 1, -3}, {5.0f, 0.5f, 2, 4.5f}, {7, 3, 0, 7},  // no spacing: no grid
  };
  for (const auto& c : cases) EXPECT_EQ(nearest_grid_node(c.w, c.origin, c.spacing), c.want) << c.w;
}

}  // namespace
