// Band flattening of curves, the step planner per curve type, and closed
// boundaries restarted at a level line and offset.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/geom/band_flattening.h"
#include "engine/geom/entity_layouts.h"
#include "nc/block_ncstate.h"
#include "tests/engine/geom/transform_fixture.h"

namespace {

constexpr float PI = 3.1415927f;

class BandFlattening : public TransformFixture {
 protected:
  void SetUp() override {
    TransformFixture::SetUp();
    // Pixels are current-view units, so the cursor can be put on either side.
    VIEWST.pixel_to_view[0] = 1;
    VIEWST.pixel_to_view[1] = 0;
    VIEWST.pixel_to_view[2] = 1;
    VIEWST.pixel_to_view[3] = 0;
    CMDSTA.cursor_pixel[0] = 5;
    CMDSTA.cursor_pixel[1] = 5;
  }
  std::int32_t line(float x1, float y1, float x2, float y2) {
    return make_curve({TYPE_LINE, 0, 0, {}, {0, 1, x1, y1, 0, x2, y2, 0}});
  }
  std::int32_t arc(float r, float a0, float a1) { return make_curve({TYPE_ARC, 0, 0, {}, {a0, a1, 0, 0, 0, r}}); }

  // Every point the flattener gives for the request, fetched `capacity`
  // reals at a time.
  std::vector<float> flatten(std::int32_t id, float start, float end, float a, float b, std::int32_t capacity = 4000) {
    BandRequest r;
    r.start = start;
    r.end = end;
    r.tol_a = a;
    r.tol_b = b;
    std::vector<float> all;
    std::vector<float> buf(static_cast<std::size_t>(capacity), -99);
    std::int32_t count = 0;
    for (int calls = 0; calls < 10000; ++calls) {
      flatten_curve_in_band(id, r, capacity, buf.data(), count);
      const std::int32_t n = count < 0 ? ~count : count;
      all.insert(all.end(), buf.begin(), buf.begin() + n);
      if (count >= 0) break;
    }
    return all;
  }

  struct Plan {
    std::int32_t view = 0, steps = -5, spans = -5;
    float t0 = -9, t1 = -9;
  };
  Plan plan(std::int32_t mode, std::int32_t id, float tol, std::int32_t span = 0) {
    Plan p;
    p.view = span;
    curve_step_plan(mode, id, tol, p.view, p.t0, p.t1, p.steps, p.spans);
    return p;
  }
};

}  // namespace

TEST_F(BandFlattening, StepPlanGivesStepsAndSpansPerCurveType) {
  struct Case {
    const char* what;
    Curve curve;
    float tol;
    std::int32_t steps, spans;
  };
  const Case cases[] = {
      {"line", {TYPE_LINE, 0, 0, {}, {0, 1, 0, 0, 0, 5, 0, 0}}, 0.01f, 1, 1},
      // nearest(pi x 10 / sqrt(8 x 10 x 0.01)) + 1 = nearest(35.12) + 1.
      {"half circle r 10", {TYPE_ARC, 0, 0, {}, {0, PI, 0, 0, 0, 10}}, 0.01f, 36, 1},
      // A radius stored negative steps like its magnitude.
      {"negative radius", {TYPE_ARC, 0, 0, {}, {0, PI, 0, 0, 0, -10}}, 0.01f, 36, 1},
      // nearest(sqrt(0.005 / 0.005) x 10) + 1.
      {"parabola", {TYPE_CONIC, 0, 0, {3, 10}, {0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 1, 0, 1}}, 0.005f, 11, 1},
      // The ellipse multiplies by (a / b)^2 = 4: nearest(40) + 1.
      {"ellipse", {TYPE_CONIC, 0, 0, {2, 10}, {0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 1, 0, 1}}, 0.005f, 41, 1},
      {"planar spline of 3 points",
       {TYPE_PLANAR_SPLINE, 0, 0, {3}, {0, 8, 8, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 0, 0, 0, 0, 8}},
       0.01f,
       1,
       2},
      // A point count beyond the stored spans is held to them.
      {"planar spline count too big",
       {TYPE_PLANAR_SPLINE, 0, 0, {400}, {0, 8, 8, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 0, 0, 0, 0, 8}},
       0.01f,
       1,
       2},
      // nearest(200 - 2) + 1.
      {"3-D string of 200 points", {TYPE_3D_STRING, 0, 0, {0}, {1, 200}}, 0.01f, 199, 1},
      {"2-D string", {TYPE_2D_STRING, 0, 0, {2}, {0, 2, 0, 0, 0, 1, 1}}, 0.01f, 0, 0},
      {"composite", {TYPE_COMPOSITE, 0, 0, {0}, {0, 1}}, 0.01f, 0, 0},
      {"no geometry", {TYPE_NO_GEOMETRY, 0, 0, {}, {0, 1}}, 0.01f, 0, 0},
  };
  for (const Case& c : cases) {
    const std::int32_t id = make_curve(c.curve);
    const Plan p = plan(0, id, c.tol);
    EXPECT_EQ(p.steps, c.steps) << c.what;
    EXPECT_EQ(p.spans, c.spans) << c.what;
    EXPECT_EQ(p.view, top_) << c.what;
    EXPECT_EQ(p.t0, c.curve.reals[0]) << c.what;
    EXPECT_EQ(p.t1, c.curve.reals[1]) << c.what;
  }
}

TEST_F(BandFlattening, StepPlanOfAnArcInItsOwnViewNamesThatView) {
  const std::int32_t id = make_curve({TYPE_ARC, 0, front_, {}, {0, PI / 2, 1, 1, 0, 4}});
  const Plan p = plan(0, id, 0.01f);
  EXPECT_EQ(p.view, front_);
  EXPECT_EQ(p.t0, 0.0f);
  EXPECT_EQ(p.t1, PI / 2);
}

TEST_F(BandFlattening, StepPlanOfASplineSpanTakesItsKnots) {
  // Three knot records of knot, point, derivative: knots 0, 2 and 5.
  const std::vector<float> reals = {0, 5, 0, 0, 0, 0, 1, 0, 0, 2, 2, 0, 0, 1, 0, 0, 5, 5, 0, 0, 1, 0, 0};
  const std::int32_t id = make_curve({TYPE_3D_SPLINE, 2, 0, {3, 4, 6, 8}, reals});
  struct Case {
    std::int32_t span;
    float t0, t1;
    std::int32_t steps;
  };
  // Span k runs from knot k - 1 to knot k, the first from the range start;
  // its steps are integer word k.
  const Case cases[] = {{1, 0, 0, 4}, {2, 0, 2, 6}, {3, 2, 5, 8}};
  for (const Case& c : cases) {
    const Plan p = plan(1, id, 0.01f, c.span);
    EXPECT_EQ(p.t0, c.t0) << c.span;
    EXPECT_EQ(p.t1, c.t1) << c.span;
    EXPECT_EQ(p.steps, c.steps) << c.span;
  }
  EXPECT_EQ(plan(0, id, 0.01f).spans, 3);
  // A span beyond the stored records gives no steps.
  EXPECT_EQ(plan(1, id, 0.01f, 4).steps, 0);
  EXPECT_EQ(plan(1, id, 0.01f, 0).steps, 0);
}

TEST_F(BandFlattening, ArcStepCountFollowsTheChordHeightRule) {
  struct Case {
    float sweep, r, tol;
    std::int32_t steps;
  };
  const Case cases[] = {
      {PI, 10, 0.01f, 36},
      // 2 pi x 1 / sqrt(8 x 0.001) = 70.2: 71 steps.
      {2 * PI, 1, 0.001f, 71},
      // A zero radius is held to 1e-6: next to nothing, one step.
      {PI, 0, 0.01f, 1},
      {0, 10, 0.01f, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(arc_step_count(c.sweep, c.r, c.tol), c.steps) << c.sweep << " " << c.r;
}

TEST_F(BandFlattening, ZeroTolerancesWriteNothing) {
  const std::int32_t id = line(0, 0, 10, 0);
  BandRequest r;
  r.end = 1;
  std::vector<float> buf(8, -99);
  std::int32_t count = 5;
  flatten_curve_in_band(id, r, 8, buf.data(), count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(buf, std::vector<float>(8, -99));
}

TEST_F(BandFlattening, LineGivesItsStartAndItsEndOnABandBorder) {
  struct Case {
    const char* what;
    float a, b;
    std::int32_t cursor_y;
    float end_y;
  };
  // Travel is along +x, so the right border lies at -b; with equal sides
  // the tie goes to the right.
  const Case cases[] = {
      {"equal band", 0.01f, 0.01f, 5, -0.01f},
      {"cursor on the left keeps a on the left", 0.01f, 0.03f, 5, -0.03f},
      {"cursor on the right puts a on the right", 0.01f, 0.03f, -5, -0.01f},
  };
  for (const Case& c : cases) {
    CMDSTA.cursor_pixel[1] = c.cursor_y;
    const std::vector<float> got = flatten(line(0, 0, 10, 0), 0, 1, c.a, c.b);
    ASSERT_EQ(got.size(), 4u) << c.what;
    EXPECT_FLOAT_EQ(got[0], 0) << c.what;
    EXPECT_FLOAT_EQ(got[1], 0) << c.what;
    EXPECT_FLOAT_EQ(got[2], 10) << c.what;
    EXPECT_NEAR(got[3], c.end_y, 1e-6) << c.what;
  }
}

TEST_F(BandFlattening, ArcChordsStayInTheBandAndEndOnTheCurve) {
  struct Case {
    const char* what;
    float start, end;
  };
  const Case cases[] = {{"forwards", 0, PI}, {"backwards", PI, 0}};
  const float r = 10, w = 0.02f;
  for (const Case& c : cases) {
    const std::vector<float> got = flatten(arc(r, 0, PI), c.start, c.end, w / 2, w / 2);
    const std::size_t n = got.size() / 2;
    ASSERT_GE(n, 3u) << c.what;
    // No more points than plain chords at half the band width need
    // (36 steps, 37 points).
    EXPECT_LE(n, 37u) << c.what;
    EXPECT_NEAR(got[0], r * std::cos(c.start), 1e-4) << c.what;
    EXPECT_NEAR(got[1], r * std::sin(c.start), 1e-4) << c.what;
    EXPECT_NEAR(got[2 * n - 2], r * std::cos(c.end), 1e-4) << c.what;
    EXPECT_NEAR(got[2 * n - 1], r * std::sin(c.end), 1e-4) << c.what;
    for (std::size_t k = 1; k + 1 < n; ++k) {
      // Points between the ends lie on a band border.
      EXPECT_NEAR(std::abs(std::hypot(got[2 * k], got[2 * k + 1]) - r), w / 2, 1e-4) << c.what << " point " << k;
    }
    for (std::size_t k = 0; k + 1 < n; ++k) {
      // No chord leaves the band: its middle stays within the band width of
      // the circle.
      const float mx = (got[2 * k] + got[2 * k + 2]) / 2, my = (got[2 * k + 1] + got[2 * k + 3]) / 2;
      EXPECT_LE(std::abs(std::hypot(mx, my) - r), w) << c.what << " chord " << k;
    }
  }
}

TEST_F(BandFlattening, FullArrayIsContinuedWithoutLosingPoints) {
  const std::int32_t id = arc(10, 0, PI);
  const std::vector<float> whole = flatten(id, 0, PI, 0.01f, 0.01f);
  for (const std::int32_t capacity : {2, 5, 6, 64}) {
    EXPECT_EQ(flatten(id, 0, PI, 0.01f, 0.01f, capacity), whole) << capacity;
  }
  // The first call of a small array returns its ones' complement.
  BandRequest r;
  r.end = PI;
  r.tol_a = r.tol_b = 0.01f;
  float buf[6];
  std::int32_t count = 0;
  flatten_curve_in_band(id, r, 6, buf, count);
  EXPECT_EQ(count, ~6);
  // A new call (count >= 0) starts over at the start point.
  count = 0;
  flatten_curve_in_band(id, r, 6, buf, count);
  EXPECT_FLOAT_EQ(buf[0], 10);
  EXPECT_NEAR(buf[1], 0, 1e-6);
}

TEST_F(BandFlattening, ArcInAnotherViewComesOutInTheCurrentView) {
  // Front-view coordinates are (x + 10, z + 20, 30 - y) of the model: the arc
  // of radius 4 about the front view's origin lies at model x = 4 cos - 10,
  // y = 30, and from the top it runs from x = -6 to x = -14 along y = 30.
  const std::int32_t id = make_curve({TYPE_ARC, 0, front_, {}, {0, PI, 0, 0, 0, 4}});
  const std::vector<float> got = flatten(id, 0, PI, 0.01f, 0.01f);
  ASSERT_GE(got.size(), 4u);
  EXPECT_NEAR(got[0], -6, 1e-4);
  EXPECT_NEAR(got[got.size() - 2], -14, 1e-4);
  for (std::size_t k = 1; k < got.size(); k += 2) EXPECT_NEAR(got[k], 30, 0.0101) << k;
}

TEST_F(BandFlattening, SquareBoundaryRestartsAtItsLeftSideAndMovesInwards) {
  // Level y = 10 / sqrt(5) = 4.47: the left side (0, 10)-(0, 0) is the
  // leftmost crossing; the outer boundary moves inwards by 1.
  std::vector<std::int32_t> counts = {5};
  std::vector<float> points = {0, 0, 10, 0, 10, 10, 0, 10, 0, 0};
  CMDSTA.path_tol = 0.25f;
  NCSTATE.closed = 2;
  NCSTATE.offset = 3;
  restart_polylines_at_level(counts, points, 1);
  EXPECT_EQ(counts, (std::vector<std::int32_t>{5}));
  const std::vector<float> want = {1, 9, 1, 1, 9, 1, 9, 9, 1, 9};
  ASSERT_EQ(points.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(points[k], want[k], 1e-5) << k;
  // The offset borrows the NC chain words and puts them back.
  EXPECT_EQ(CMDSTA.path_tol, 0.25f);
  EXPECT_EQ(NCSTATE.closed, 2);
  EXPECT_EQ(NCSTATE.offset, 3);
}

TEST_F(BandFlattening, HoleInsideTheOuterBoundaryMovesOutwards) {
  // The second polyline is a hole: it grows by 1 into the hatched region.
  std::vector<std::int32_t> counts = {5, 5};
  std::vector<float> points = {0, 0, 20, 0, 20, 20, 0, 20, 0, 0, 8, 8, 12, 8, 12, 12, 8, 12, 8, 8};
  restart_polylines_at_level(counts, points, 1);
  ASSERT_EQ(counts, (std::vector<std::int32_t>{5, 5}));
  // Hole level 8 + 4 / sqrt(5): its left side (8, 12)-(8, 8) starts it.
  const std::vector<float> want_hole = {7, 13, 7, 7, 13, 7, 13, 13, 7, 13};
  for (std::size_t k = 0; k < want_hole.size(); ++k) EXPECT_NEAR(points[10 + k], want_hole[k], 1e-5) << k;
}

TEST_F(BandFlattening, RestartKeepsTheRingAndCountsThatDoNotFit) {
  struct Case {
    const char* what;
    std::vector<float> in, out;
  };
  const Case cases[] = {
      // Level 0 + 4 / sqrt(4) = 2 crosses (2, 4)-(0, 0) at x = 1 and
      // (4, 0)-(2, 4) at x = 3: the first is taken.
      {"triangle", {0, 0, 4, 0, 2, 4, 0, 0}, {2, 4, 0, 0, 4, 0, 2, 4}},
      {"already at its start", {0, 4, 0, 0, 4, 0, 0, 4}, {0, 4, 0, 0, 4, 0, 0, 4}},
  };
  for (const Case& c : cases) {
    std::vector<float> pts = c.in;
    restart_at_level(pts);
    EXPECT_EQ(pts, c.out) << c.what;
  }
  // A count larger than the points stored is held to them.
  std::vector<std::int32_t> counts = {50};
  std::vector<float> points = {0, 0, 10, 0, 10, 10, 0, 10, 0, 0};
  restart_polylines_at_level(counts, points, 1);
  EXPECT_EQ(counts[0], 5);
  EXPECT_EQ(points.size(), 10u);
}
