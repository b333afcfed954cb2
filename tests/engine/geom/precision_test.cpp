// Results pinned to their bits: each routine rounds to single or double
// precision where it does, and no contraction into fused multiply-adds
// changes a result.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/saved_state.h"
#include "tests/engine/geom/geom_store_fixture.h"

namespace {

std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }
std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

TEST(Precision, PrimitivesKeepTheirRounding) {
  const float saved_pi = CMDSTA.pi;
  CMDSTA.pi = 3.1415927f;
  EXPECT_EQ(bits(at2pi(1, 3)), 0x3ea4bc7du);
  EXPECT_EQ(bits(at2pi(-0.3f, -0.7f)), 0x4062f99au);
  EXPECT_EQ(bits(at2pi_d(1, 3)), 0x3fd4978fa3269ee1u);
  EXPECT_EQ(bits(gm27f(30)), 0x3f13cd39u);
  EXPECT_EQ(bits(gm27f(-100.5f)), 0x40aca7fcu);

  const float m[9] = {0.3f, 1.7f, -2.1f, 0.9f, 0.11f, 4.2f, -1.3f, 2.2f, 0.7f};
  const float b[3] = {1.1f, -0.4f, 2.9f};
  float x[3];
  std::int32_t flag = 1;
  solve3(m, b, x, flag);
  EXPECT_EQ(bits(x[0]), 0x3dad60d5u);
  EXPECT_EQ(bits(x[1]), 0x3f47cfd8u);
  EXPECT_EQ(bits(x[2]), 0xbe9290ccu);

  const float seg[4] = {0.1f, 0.2f, 0.7f, 0.9f};
  const float p[2] = {0.3f, 0.4f};
  float foot[2];
  gm01a(seg, p, foot);
  EXPECT_EQ(bits(foot[0]), 0x3e912ac5u);
  EXPECT_EQ(bits(foot[1]), 0x3ed4073bu);

  const float a[3] = {0.3f, -1.1f, 2.5f};
  float u[3];
  unit(a, u, flag);
  EXPECT_EQ(bits(u[0]), 0x3ddf9a62u);

  const float t[12] = {0.8f, -0.6f, 0, 0.6f, 0.8f, 0, 0, 0, 1, 1.5f, -2.25f, 0.1f};
  double md[12];
  transform_between_d(t, t, md);
  EXPECT_EQ(bits(md[9]), 0xbe701b2b2c000000u);  // the records' decimal values, not their binary ones
  const double pd[3] = {0.1, 0.2, 0.3};
  double od[3];
  gm16_d(pd, t, od);
  EXPECT_EQ(bits(od[0]), 0x3fd666668bfb2074u);
  CMDSTA.pi = saved_pi;
}

class PrecisionOfCurves : public GeomStoreFixture {};

TEST_F(PrecisionOfCurves, EvaluationsKeepTheirRounding) {
  const std::int32_t spline =
      make_curve({TYPE_PLANAR_SPLINE, 0, 0, {3, 8, 8, 0, 0, 0}, {0,     5.3f, 5.3f, 0,    0,    2.1f, 3.3f,   0.7f,
                                                                 0.13f, 0,    0,    0,    0.1f, 0.5f, -0.25f, 2.3f,
                                                                 2.2f,  0.4f, 1.3f, 0.2f, 0.1f, 5.3f}});
  const std::int32_t ellipse = make_curve(
      {TYPE_CONIC, 0, 0, {CONIC_ELLIPSE}, {0, 6.2831855f, 0, 0, 0, 0, 0, 1.1f, -0.3f, 2.5f, 1.3f, 0.6f, 0.8f}});
  const std::int32_t arc = make_curve({TYPE_ARC, 0, 0, {}, {0, 6.2831855f, 1.1f, 2.2f, 0.5f, 3.3f}});
  float out[6];
  evcur(-2, spline, 1.3f, out);
  EXPECT_EQ(bits(out[0]), 0x3fa31b97u);
  EXPECT_EQ(bits(out[1]), 0x3eec4abbu);
  EXPECT_EQ(bits(out[4]), 0xbc0098fcu);
  evcur(-2, spline, 3.7f, out);
  EXPECT_EQ(bits(out[0]), 0x401a2a4bu);
  EXPECT_EQ(bits(out[1]), 0x3fe6f952u);
  evcur(-2, ellipse, 0.7f, out);
  EXPECT_EQ(bits(out[0]), 0x3fbe53d5u);
  EXPECT_EQ(bits(out[1]), 0x3fafbbddu);
  EXPECT_EQ(bits(out[3]), 0xbb7b14afu);
  evcur(-2, arc, 0.7f, out);
  EXPECT_EQ(bits(out[0]), 0x4067ef46u);
  EXPECT_EQ(bits(out[4]), 0x402188e0u);
}

}  // namespace
