// Planar spline fitting and the B-spline basis.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/geom/plane_primitives.h"
#include "engine/geom/spline_fitting.h"
#include "engine/store/saved_state.h"

namespace {

// Checks the planar spline fit through points whose slopes, angles and lengths can be worked out
// by hand, and the recursive B-spline basis against known polynomial values. The fit tests build a
// PlanarSplineInput, run the fit and read the span records out of the flat reals array; the
// fairing test stops at the slope solver to see the moved points. The fixture holds the global
// units scale at 1 while a test runs and puts it back afterwards. The basis tests have no fixture:
// each assigns the global bspline_knots before it evaluates anything.
class SplineFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CMDSTA.units_scale;
    CMDSTA.units_scale = 1.0f;
  }
  void TearDown() override { CMDSTA.units_scale = saved_; }

  // The struct lives on the heap and its coordinate arrays are filled without a bounds check, so
  // pts must fit in xs and ys.
  static std::unique_ptr<PlanarSplineInput> input(const std::vector<std::array<float, 2>>& pts) {
    auto in = std::make_unique<PlanarSplineInput>();
    in->n = static_cast<std::int32_t>(pts.size());
    for (std::size_t k = 0; k < pts.size(); ++k) {
      in->xs[k] = pts[k][0];
      in->ys[k] = pts[k][1];
    }
    return in;
  }
  // Span j's record (from 0): knot, x, y, q, s0, s1.
  static const float* span(const PlanarSplineData& d, int j) { return d.reals + 9 + 6 * j; }

  float saved_ = 0;
};

}  // namespace

TEST_F(SplineFitTest, ThreeCollinearPointsGiveZeroSlopesAndTwentyTwoReals) {
  auto in = input({{0, 0}, {1, 0}, {2, 0}});
  auto out = std::make_unique<PlanarSplineData>();
  ASSERT_EQ(fit_planar_spline(*in, *out), FIT_OK);
  // Nine leading words, six for each of the two spans and one closing word: 9 + 12 + 1 = 22.
  EXPECT_EQ(out->real_count, 22);
  EXPECT_EQ(out->int_count, 6);
  EXPECT_EQ(out->ints[0], 3);
  for (int j = 0; j < 2; ++j) {
    EXPECT_EQ(span(*out, j)[4], 0.0f) << j;
    EXPECT_EQ(span(*out, j)[5], 0.0f) << j;
    EXPECT_EQ(span(*out, j)[3], 0.0f) << j;
    // No curvature: c is held at 1e-6, h = sqrt(0.008 / 1e-6) = 89.4, count = 1 / h + 2.
    EXPECT_EQ(out->ints[1 + j], 2) << j;
  }
  EXPECT_EQ(span(*out, 1)[0], 1.0f);  // running chord length
  EXPECT_EQ(out->reals[1], 2.0f);
  EXPECT_EQ(out->reals[2], 2.0f);
  EXPECT_EQ(out->reals[21], 2.0f);
  EXPECT_EQ(out->reals[5], 2.0f);  // last point
  EXPECT_EQ(in->start_flag, 1);
  EXPECT_EQ(in->end_flag, 1);
}

TEST_F(SplineFitTest, ThreePointsOnACircleTakeTheCircleTangents) {
  // (1, 0), (0, 1), (-1, 0) on the unit circle, counter-clockwise: the chords
  // run at 135 and 225 degrees and each tangent is 45 degrees off its chord.
  auto in = input({{1, 0}, {0, 1}, {-1, 0}});
  auto out = std::make_unique<PlanarSplineData>();
  ASSERT_EQ(fit_planar_spline(*in, *out), FIT_OK);
  // The fit writes the end tangent angles back into its input: 90 degrees at (1, 0) and 270 at
  // (-1, 0).
  EXPECT_NEAR(in->start_angle, 1.5707964f, 1e-6);
  EXPECT_NEAR(in->end_angle, 4.712389f, 1e-5);
  // Slopes are measured against the span's own chord: tan(90 - 135) = -1 at the start of the first
  // span and tan(180 - 135) = 1 at its end.
  const float expected[2][2] = {{-1, 1}, {-1, 1}};
  for (int j = 0; j < 2; ++j) {
    EXPECT_NEAR(span(*out, j)[4], expected[j][0], 1e-5) << j;
    EXPECT_NEAR(span(*out, j)[5], expected[j][1], 1e-5) << j;
  }
  EXPECT_NEAR(span(*out, 0)[3], 2.3561945f, 1e-6);
  // The second chord's angle stays at 225 degrees and is not wrapped to -135, so it follows on
  // from the first chord's 135.
  EXPECT_NEAR(span(*out, 1)[3], 3.9269908f, 1e-6);
}

TEST_F(SplineFitTest, ARepeatedPointTakesTheChordBeforeAndZeroSlopes) {
  auto in = input({{0, 0}, {1, 1}, {1, 1}, {2, 2}});
  auto out = std::make_unique<PlanarSplineData>();
  ASSERT_EQ(fit_planar_spline(*in, *out), FIT_OK);
  // Points 2 and 3 coincide, so span 1 has no direction of its own and takes the 45 degrees of
  // span 0.
  EXPECT_NEAR(span(*out, 1)[3], 0.7853982f, 1e-6);  // the zero chord's angle
  for (int j = 0; j < 3; ++j) {
    EXPECT_NEAR(span(*out, j)[4], 0.0f, 1e-6) << j;
    EXPECT_NEAR(span(*out, j)[5], 0.0f, 1e-6) << j;
  }
}

TEST_F(SplineFitTest, CurvatureIsMadeContinuousAcrossUnevenPoints) {
  std::vector<std::array<float, 2>> pts;
  for (const float deg : {0.0f, 20.0f, 30.0f, 60.0f, 70.0f, 110.0f}) {
    const float a = deg * 3.1415927f / 180;
    pts.push_back({10 * std::cos(a), 10 * std::sin(a)});
  }
  auto in = input(pts);
  auto out = std::make_unique<PlanarSplineData>();
  ASSERT_EQ(fit_planar_spline(*in, *out), FIT_OK);
  for (int j = 0; j + 1 < 5; ++j) {
    const float* a = span(*out, j);
    const float* b = span(*out, j + 1);
    const float la = b[0] - a[0];
    // Six points give five spans. The last one has no following knot, so its length runs to the
    // total chord length in reals[1].
    const float lb = (j + 2 < 5 ? span(*out, j + 2)[0] : out->reals[1]) - b[0];
    const float end = cubic_span_end_curvature(a[4], a[5], la);
    const float start = cubic_span_start_curvature(b[4], b[5], lb);
    // The tolerance is relative to the summed curvature: on this radius 10 circle that is about
    // 0.2, which allows about 0.0002. The 0.004 floor keeps the bound above zero where the curve
    // is nearly straight.
    EXPECT_LE(std::fabs(start - end), 0.0011f * std::max(std::fabs(start + end), 0.004f)) << j;
    // Tangent continuity: the slope on both sides names one direction.
    EXPECT_NEAR(transfer_slope_between_chords(a[5], a[3], b[3]), b[4], 1e-4) << j;
  }
}

TEST_F(SplineFitTest, OffsetMovesTheEndPointsSideways) {
  auto in = input({{0, 0}, {10, 0}});
  in->offset = 1;
  auto out = std::make_unique<PlanarSplineData>();
  ASSERT_EQ(fit_planar_spline(*in, *out), FIT_OK);
  EXPECT_EQ(out->real_count, 16);
  // A positive offset moves points to the left of the direction of travel: along +x, (0, 0)
  // becomes (0, 1) and (10, 0) becomes (10, 1).
  EXPECT_NEAR(out->reals[3], 0.0f, 1e-6);
  EXPECT_NEAR(out->reals[4], 1.0f, 1e-6);
  EXPECT_NEAR(out->reals[5], 10.0f, 1e-6);
  EXPECT_NEAR(out->reals[6], 1.0f, 1e-6);
  EXPECT_EQ(out->reals[8], 1.0f);
}

TEST_F(SplineFitTest, FairingKeepsFixedPointsAndStaysWithinTheTolerance) {
  // A zig-zag: fairing pulls the middle points towards a smooth curve, each
  // by no more than the tolerance; point 3 is fixed.
  auto in = input({{0, 0}, {1, 0.2f}, {2, -0.2f}, {3, 0.2f}, {4, -0.2f}, {5, 0}});
  in->tolerance = 0.05f;
  in->fixed_count = 1;
  // Fixed points are numbered from 1, so 3 names index 2, the point (2, -0.2).
  in->fixed[0] = 3;
  auto work = std::make_unique<PlanarSplineWork>();
  ASSERT_EQ(solve_planar_spline_slopes(*in, *work), FIT_OK);
  EXPECT_EQ(work->x[2], 2.0f);
  EXPECT_EQ(work->y[2], -0.2f);
  bool moved = false;
  for (int k = 1; k < 5; ++k) {
    const float d = std::hypot(work->x[k] - in->xs[k], work->y[k] - in->ys[k]);
    EXPECT_LE(d, 0.05f + 1e-6f) << k;
    moved = moved || d > 0.01f;
  }
  // Without this check a solver that left the points alone would also pass the distance bound.
  EXPECT_TRUE(moved);
  EXPECT_EQ(work->x[0], 0.0f);  // the ends never move
  EXPECT_EQ(work->x[5], 5.0f);
}

TEST_F(SplineFitTest, BadPointCountsAreRefused) {
  for (const std::int32_t n : {0, 1, SPLINE_FIT_MAX_POINTS + 1, -4}) {
    auto in = std::make_unique<PlanarSplineInput>();
    in->n = n;
    auto out = std::make_unique<PlanarSplineData>();
    // Too many points gives the same code as too few. No coordinates are filled in, as the count
    // alone decides.
    EXPECT_EQ(fit_planar_spline(*in, *out), FIT_TOO_FEW_POINTS) << n;
    EXPECT_EQ(out->real_count, 0) << n;
  }
}

TEST(BsplineBasis, ClampedKnotIndicesAndTheIndexItself) {
  bspline_knots = BsplineKnots{0, 1, 3, 0};
  const double clamped[] = {0, 1, 2, 3, 4, 4};
  for (int i = 0; i <= 5; ++i) EXPECT_EQ(bspline_knot_index(i), clamped[i]) << i;
  bspline_knots.mode = 1;
  // Mode 1 applies no clamping, so even negative indices come back unchanged.
  for (int i = -2; i <= 5; ++i) EXPECT_EQ(bspline_knot_index(i), i) << i;
}

TEST(BsplineBasis, ValuesOfTheRecursion) {
  struct Case {
    std::int32_t mode, i, k;
    double t, value;
  };
  // In mode 1 the knots are the integers, so function i of order k covers i to i + k: the hat runs
  // from 0 to 2 and the quadratic from 0 to 3.
  const Case cases[] = {
      {1, 1, 1, 1.0, 1.0},  // order 1 at a knot belongs to the span starting there
      {1, 0, 1, 1.0, 0.0},   {1, 0, 2, 1.0, 1.0},  // hat function: peak
      {1, 0, 2, 0.5, 0.5},   {1, 0, 3, 1.5, 0.75},  // quadratic: (-2 t^2 + 6 t - 3) / 2 on [1, 2)
      {1, 0, 3, 0.5, 0.125},  // t^2 / 2 on [0, 1)
      {0, 4, 1, 4.0, 0.0},  // clamped end: a span of no width
      {1, 0, 0, 0.5, 0.0},  // no order
  };
  for (const Case& c : cases) {
    // The result field starts at -1, which no case expects, so a call that failed to store its
    // value would show.
    bspline_knots = BsplineKnots{c.mode, 1, 3, -1};
    EXPECT_NEAR(bspline_basis_value(c.i, c.k, c.t), c.value, 1e-12) << c.i << " " << c.k << " " << c.t;
    EXPECT_NEAR(bspline_knots.result, c.value, 1e-12);
  }
}

TEST(BsplineBasis, ClampedQuadraticBasisSumsToOne) {
  bspline_knots = BsplineKnots{0, 1, 3, 0};  // knots 0 0 1 2 3 4 4 4 ... by index
  for (const double t : {0.25, 1.0, 2.5, 3.75}) {
    double sum = 0;
    // Order 3 uses knots i to i + 3. Index -2 is the first with a span of any width (0 0 0 1) and
    // 3 the last (3 4 4 4); 4 and 5 have all their knots at 4 and must add zero, not a division by
    // zero.
    for (int i = -2; i <= 5; ++i) sum += bspline_basis_value(i, 3, t);
    EXPECT_NEAR(sum, 1.0, 1e-12) << t;
  }
}
