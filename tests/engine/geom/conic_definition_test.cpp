// Conic data from a stored definition: the general equation classified and
// turned, the centred forms, end points, branch and segment count.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/geom/conic_definition.h"
#include "engine/store/saved_state.h"
#include "tests/engine/geom/geom_store_fixture.h"

namespace {

class ConicDefinitionTest : public GeomStoreFixture {
 protected:
  void SetUp() override {
    GeomStoreFixture::SetUp();
    CMDSTA.units_scale = 1.0f;
    std::fill(std::begin(CONREAL.real_params), std::begin(CONREAL.real_params) + 16, 0.0f);
    CONWRK.conic_result = 0;
  }
  // Runs the build on kind `kind` with real parameters 1.. = p.
  std::int32_t build(std::int32_t kind, const std::vector<float>& p) {
    CONWRK.conic_kind = kind;
    std::copy(p.begin(), p.end(), CONREAL.real_params);
    std::int32_t flag = 0;
    build_curve_from_stored_params(flag);
    return flag;
  }
  const float* w() const { return CONREAL.real_params; }
};

constexpr float TWO_PI = 6.2831855f;

}  // namespace

TEST_F(ConicDefinitionTest, UnitCircleEquationIsAnEllipseTurnedAQuarter) {
  CONREAL.real_params[14] = 2.5f;  // depth
  EXPECT_EQ(build(1, {1, 0, 1, 0, 0, -1}), 0);
  EXPECT_EQ(CONWRK.conic_result, 1);
  EXPECT_EQ(CONWRK.conic_kind, 2);
  EXPECT_EQ(CONWRK.int_params[0], 2);
  EXPECT_EQ(CONWRK.head[0], VIEWST.current_view);
  EXPECT_FLOAT_EQ(w()[0], 0.0f);
  EXPECT_FLOAT_EQ(w()[1], TWO_PI);
  EXPECT_FLOAT_EQ(w()[2], 2.5f);
  EXPECT_FLOAT_EQ(w()[7], 0.0f);  // centre
  EXPECT_FLOAT_EQ(w()[8], 0.0f);
  EXPECT_FLOAT_EQ(w()[9], 1.0f);  // a = b = 1
  EXPECT_FLOAT_EQ(w()[10], 1.0f);
  EXPECT_EQ(w()[11], 1.0f);  // q = pi/2: sine 1, cosine snapped to 0
  EXPECT_EQ(w()[12], 0.0f);
  EXPECT_NEAR(w()[3], 0.0f, 1e-6);  // t = 0 on the turned axis: (0, 1)
  EXPECT_NEAR(w()[4], 1.0f, 1e-6);
}

TEST_F(ConicDefinitionTest, EquationsWithoutARealConicChangeNothing) {
  struct Case {
    const char* what;
    std::vector<float> abcdef;
  };
  const Case cases[] = {
      {"x^2 + y^2 + 1: no real points", {1, 0, 1, 0, 0, 1}},
      {"x^2 - y^2: two lines", {1, 0, -1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    CONREAL.real_params[9] = 7.0f;
    EXPECT_EQ(build(1, c.abcdef), 0) << c.what;
    EXPECT_EQ(CONWRK.conic_result, 2) << c.what;
    EXPECT_EQ(CONWRK.conic_kind, 1) << c.what;
    EXPECT_EQ(std::vector<float>(w(), w() + 6), c.abcdef) << c.what;
    EXPECT_EQ(w()[9], 7.0f) << c.what;
  }
}

TEST_F(ConicDefinitionTest, HyperbolaEquationTakesTheSecantRangeAndRaisesTheFlag) {
  EXPECT_EQ(build(1, {1, 0, -1, 0, 0, -1}), 1);
  EXPECT_EQ(CONWRK.conic_result, 1);
  EXPECT_EQ(CONWRK.conic_kind, 4);
  EXPECT_FLOAT_EQ(w()[0], 5.497787f);  // 315 degrees
  EXPECT_FLOAT_EQ(w()[1], 7.0685835f);  // 405 degrees
  EXPECT_FLOAT_EQ(w()[9], 1.0f);
  EXPECT_FLOAT_EQ(w()[10], 1.0f);
}

TEST_F(ConicDefinitionTest, EllipseAlongXKeepsTheLongerAxisAsA) {
  // x^2/4 + y^2 = 1: A - C < 0 and B = 0 turn the axes by pi; a = 2, b = 1.
  build(1, {0.25f, 0, 1, 0, 0, -1});
  EXPECT_EQ(CONWRK.conic_kind, 2);
  EXPECT_FLOAT_EQ(w()[9], 2.0f);
  EXPECT_FLOAT_EQ(w()[10], 1.0f);
  EXPECT_EQ(w()[11], 0.0f);  // cosine -1: sine snapped to 0
  EXPECT_EQ(w()[12], -1.0f);
  EXPECT_NEAR(w()[3], -2.0f, 1e-5);  // t = 0 lies on the turned x axis
  EXPECT_NEAR(w()[4], 0.0f, 1e-5);
}

TEST_F(ConicDefinitionTest, ParabolaEquationFindsVertexAndStoresFourTimesTheFocalSize) {
  // y = x^2: focal size 1/4, so a = 1; the axis is y, so q = pi/2; the curve
  // x' = t^2 / a turned back gives (-t, t^2).
  build(1, {1, 0, 0, 0, -1, 0});
  EXPECT_EQ(CONWRK.conic_result, 1);
  EXPECT_EQ(CONWRK.conic_kind, 3);
  EXPECT_FLOAT_EQ(w()[0], -1.0f);
  EXPECT_FLOAT_EQ(w()[1], 1.0f);
  EXPECT_NEAR(w()[7], 0.0f, 1e-6);
  EXPECT_NEAR(w()[8], 0.0f, 1e-6);
  EXPECT_FLOAT_EQ(w()[9], 1.0f);
  EXPECT_FLOAT_EQ(w()[10], 0.0f);
  EXPECT_NEAR(w()[3], 1.0f, 1e-6);  // t = -1
  EXPECT_NEAR(w()[4], 1.0f, 1e-6);
  EXPECT_NEAR(w()[5], -1.0f, 1e-6);  // t = 1
  EXPECT_NEAR(w()[6], 1.0f, 1e-6);
}

TEST_F(ConicDefinitionTest, CentredEllipseInDegreesWithItsSegmentCount) {
  // Quarter ellipse a = 3, b = 2 about (5, 5): e = (pi/2) (5/9) 8.3333335
  // sqrt(4/3) = 8.397, so 10 segments (more than 10 (pi/2) / pi = 5).
  build(2, {0, 90, 3, 2, 0, 0, 0, 0, 5, 5});
  EXPECT_EQ(CONWRK.conic_result, 1);
  EXPECT_FLOAT_EQ(w()[1], 1.5707964f);
  EXPECT_NEAR(w()[3], 8.0f, 1e-5);
  EXPECT_NEAR(w()[4], 5.0f, 1e-5);
  EXPECT_NEAR(w()[5], 5.0f, 1e-5);
  EXPECT_NEAR(w()[6], 7.0f, 1e-5);
  EXPECT_EQ(CONWRK.int_params[1], 10);
}

TEST_F(ConicDefinitionTest, CentredHyperbolaTakesTheBranchNearerTheGivenPoint) {
  struct Case {
    float near_x;
    float a;
  };
  for (const Case c : {Case{-5, -1}, Case{5, 1}}) {
    std::vector<float> p = {315, 405, 1, 1, 0, 0, 0, 0, 0, 0, 0, c.near_x, 0};
    build(4, p);
    EXPECT_FLOAT_EQ(w()[9], c.a) << c.near_x;
    EXPECT_NEAR(w()[3], c.a * 1.4142135f, 1e-4) << c.near_x;  // a / cos 315 deg
    EXPECT_NEAR(w()[4], -1.0f, 1e-4) << c.near_x;  // b tan 315 deg
  }
}

TEST_F(ConicDefinitionTest, ParabolaWithATinyFocalSizeEndsWithoutAResult) {
  build(3, {-1, 1, 0.0005f, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(CONWRK.conic_result, 0);
  EXPECT_FLOAT_EQ(w()[2], 0.0005f);  // the parameters are left as they were
}
