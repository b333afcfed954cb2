// Point markers, point lists, 3-D splines and strings, line/arc strings,
// arrays and conics: what each sends to the stroke pipeline.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/display/device_codes.h"
#include "engine/display/output_devices.h"
#include "engine/display/stroke_routines.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"
#include "tests/engine/display/display_fixture.h"

namespace {

constexpr float kPi = 3.1415927f;
using Stroke = std::vector<std::array<float, 3>>;

// Checks the three coordinates separately, each within tol. Since z defaults to 0, callers that
// pass only x and y also assert that the curve stays in the plane.
void expect_point(const std::array<float, 3>& got, float x, float y, float z = 0.0f, float tol = 1e-4f) {
  EXPECT_NEAR(got[0], x, tol);
  EXPECT_NEAR(got[1], y, tol);
  EXPECT_NEAR(got[2], z, tol);
}

// Sums the chord lengths between neighbouring points in three dimensions. Counting starts at the
// second point, so a stroke of no points or one point has length 0.
float stroke_length(const Stroke& s) {
  float l = 0;
  for (std::size_t i = 1; i < s.size(); ++i)
    l += std::hypot(s[i][0] - s[i - 1][0], s[i][1] - s[i - 1][1], s[i][2] - s[i - 1][2]);
  return l;
}

// Fixture for tests that draw one stored entity and then read what the recorder took in. The
// recorder keeps adding to its calls, so a test that draws in a loop clears recorder.calls before
// each case; otherwise strokes and flushes of the earlier cases would be counted too.
class CurveStrokes : public DisplayFixture {
 protected:
  void SetUp() override {
    // The base setup runs first, so that nothing it sets can replace the two values below.
    DisplayFixture::SetUp();
    // The pipeline takes every point: incremental drawing.
    DSPSTA.boxes_valid = 0;
    // This is pi / 180. Line/arc strings store their arc angles in degrees, so the arc test
    // depends on it: 350 degrees becomes about 6.109 radians.
    CMDSTA.deg_to_rad = 0.017453292f;
  }
  // Counts the Flush entries among the recorded calls, which tells how often a curve was closed
  // off, independently of how many strokes it made.
  std::int32_t flushes() const {
    std::int32_t n = 0;
    for (const StrokeCall& c : recorder.calls) n += c.kind == StrokeCall::Flush ? 1 : 0;
    return n;
  }
  // Loads the entity, then runs the routine on it. The routine takes its id by reference, but id
  // is a copy here, so the caller's id cannot change. Tests that must alter the loaded header call
  // load and the routine themselves, because the header has to be changed between the two.
  void draw(std::int32_t id, void (*routine)(std::int32_t&)) {
    load(id);
    routine(id);
  }
};

// ---- Points ----

TEST_F(CurveStrokes, AnExtentsRunTakesOnlyThePointItself) {
  // Subtype 30 would normally add a box round the marker. With the two flags below set, just the
  // stored position comes through, its z of 4 included, followed by one flush.
  const std::int32_t id = make_curve({TYPE_POINT, 30, 0, {}, {2, 3, 4}});
  DSPSTA.redraw_all = 1;
  DSPSTA.extents_pass = 1;
  draw(id, draw_point_entity);
  const auto points = recorder.points();
  ASSERT_EQ(points.size(), 1u);
  expect_point(points[0].p, 2, 3, 4);
  EXPECT_EQ(flushes(), 1);
}

TEST_F(CurveStrokes, APointIsAnXWithABoxForSubtype30AndADepthTickOutsideTheModelView) {
  // Half-size 0.03125 x 1.05 at scale 1.
  const float s = 0.03125f * 1.05f;
  // The two diagonals are common to all cases; the box of subtype 30 adds one stroke and a model
  // view other than the point's own adds another, so 30 outside the model view gives 2 + 1 + 1 =
  // 4.
  struct Case {
    std::int32_t subtype;
    bool model_view;
    std::size_t strokes;
  } cases[] = {{0, true, 2}, {0, false, 3}, {30, true, 3}, {30, false, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.strokes);
    recorder.calls.clear();
    use_device(DEVICE_CGM);  // every stroke goes through the pipeline
    // The point is stored in top_, so choosing front_ as the model view is what brings out the
    // depth tick.
    VIEWST.model_view = c.model_view ? top_ : front_;
    const std::int32_t id = make_curve({TYPE_POINT, c.subtype, top_, {}, {2, 3, 0}});
    draw(id, draw_point_entity);
    const auto strokes = recorder.strokes();
    ASSERT_EQ(strokes.size(), c.strokes);
    ASSERT_EQ(strokes[0].size(), 2u);
    expect_point(strokes[0][0], 2 - s, 3 - s);
    expect_point(strokes[0][1], 2 + s, 3 + s);
    expect_point(strokes[1][0], 2 + s, 3 - s);
    expect_point(strokes[1][1], 2 - s, 3 + s);
    if (c.subtype == 30) {
      // Four corners and the first one again to close the box, which is why points 0 and 4 are
      // equal.
      ASSERT_EQ(strokes[2].size(), 5u);  // round the X's tips
      expect_point(strokes[2][0], 2 + s, 3 - s);
      expect_point(strokes[2][2], 2 - s, 3 + s);
      expect_point(strokes[2][4], 2 + s, 3 - s);
    }
    // The tick is drawn after the box, so it is the last stroke for either subtype. It runs along
    // z through the centre, from -s to s.
    if (!c.model_view) {
      expect_point(strokes.back()[0], 2, 3, -s);
      expect_point(strokes.back()[1], 2, 3, s);
    }
  }
  // The last case leaves front_ as the model view, so it is put back here.
  VIEWST.model_view = top_;
}

TEST_F(CurveStrokes, APointOffTheScreenTriesOnlyTheFirstDiagonal) {
  // On the screen the diagonals are drawn straight to pixels; the box goes
  // through the pipeline, so it shows whether the marker went on.
  struct Case {
    // Used for both x and y: the two points are (2, 2) and (-100, -100).
    float x;
    std::size_t points;
  } cases[] = {{2, 5}, {-100, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    recorder.calls.clear();
    const std::int32_t id = make_curve({TYPE_POINT, 30, top_, {}, {c.x, c.x, 0}});
    draw(id, draw_point_entity);
    EXPECT_EQ(recorder.points().size(), c.points);
    // The flush is expected even when no marker went on.
    EXPECT_EQ(flushes(), 1);
  }
}

// ---- Point lists ----

TEST(PointListLayout, PointsLieWhereTheKindPutsThemAndStayInsideTheReals) {
  // Worked limits: kind 1 starts at real 1 and takes pairs, so 7 reals hold (7 - 1) / 2 = 3 points
  // and a count of 5 is cut to 3. Kind 3 steps by 6 but its last point needs just 3 reals, so 4
  // points fit in 3 x 6 + 3 = 21 reals, while 20 leave room for 3. An unknown kind, a negative
  // count or too few reals gives no points.
  struct Case {
    std::int32_t kind, count, reals;
    std::int32_t first, stride, points;
  } cases[] = {
      {1, 3, 7, 1, 2, 3},  {1, 5, 7, 1, 2, 3},  // held to the reals
      {2, 4, 12, 0, 3, 4}, {3, 4, 21, 0, 6, 4},  // every other triple
      {3, 4, 20, 0, 6, 3}, {0, 4, 12, 0, 0, 0}, {2, -1, 12, 0, 0, 0}, {2, 4, 2, 0, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << " " << c.count << " " << c.reals);
    const ListLayout l = point_list_layout(c.kind, c.count, c.reals);
    EXPECT_EQ(l.count, c.points);
    // With no points the start and stride carry no meaning, so those columns of the table are not
    // compared.
    if (c.points > 0) {
      EXPECT_EQ(l.first, c.first);
      EXPECT_EQ(l.stride, c.stride);
    }
  }
}

TEST_F(CurveStrokes, ListContinuationCodesJoinOrSeparateStrokes) {
  // Expected results by pair of codes: 2 then 1 joins both records into one stroke with one flush;
  // 0 and 0 keep them apart, with a flush each; 2 then 3 joins them but leaves the stroke
  // unflushed; -1 then 0 gives one stroke and one flush.
  struct Case {
    std::int32_t first_code, second_code;
    std::size_t strokes;
    std::int32_t flushes;
  } cases[] = {{2, 1, 1, 1}, {0, 0, 2, 2}, {2, 3, 1, 0}, {-1, 0, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.first_code << "," << c.second_code);
    recorder.calls.clear();
    // The record's words are kind, point count and continuation code. Kind 2 with 2 points reads
    // two plain triples.
    const std::int32_t a = make_curve({TYPE_POINT_RECORD, 1, 0, {2, 2, c.first_code}, {0, 0, 0, 1, 0, 0}});
    const std::int32_t b = make_curve({TYPE_POINT_RECORD, 1, 0, {2, 2, c.second_code}, {2, 1, 0, 3, 1, 0}});
    // The string's first word counts its records and the ids follow in drawing order.
    const std::int32_t string = make_curve({TYPE_3D_STRING, 0, 0, {2, a, b}, {1, 4}});
    draw(string, draw_type10_entity);
    EXPECT_EQ(recorder.strokes().size(), c.strokes);
    EXPECT_EQ(flushes(), c.flushes);
  }
}

TEST_F(CurveStrokes, AListOfKind3TakesEveryOtherTriple) {
  std::vector<float> r(24);
  // The wanted points sit at reals 0, 6, 12 and 18 with x = 1 to 4. The triples between them get x
  // = 99 below, so a stride of 3 would show up at once as a wrong second point.
  for (int i = 0; i < 4; ++i) r[static_cast<std::size_t>(6 * i)] = static_cast<float>(i + 1);
  for (int i = 0; i < 4; ++i) r[static_cast<std::size_t>(6 * i + 3)] = 99.0f;  // the triples between
  const std::int32_t list = make_curve({TYPE_POINT_RECORD, 1, 0, {3, 4, 0}, r});
  const std::int32_t string = make_curve({TYPE_3D_STRING, 0, 0, {1, list}, {1, 4}});
  draw(string, draw_type10_entity);
  const auto points = recorder.points();
  ASSERT_EQ(points.size(), 4u);
  for (int i = 0; i < 4; ++i) expect_point(points[static_cast<std::size_t>(i)].p, static_cast<float>(i + 1), 0);
  // The flush comes last and carries the final point of the list, (4, 0).
  EXPECT_EQ(recorder.calls.back().kind, StrokeCall::Flush);
  expect_point(recorder.calls.back().p, 4, 0);
}

// ---- 3-D splines ----

TEST(SplinePoints, TheCountGrowsWithTheFourthRootOfTheTolerance) {
  EXPECT_EQ(spline_point_count(10, 0.005f, 1.0f), 11);
  // The tolerance is a quarter of the one above, and the fourth root of 4 is 1.414; 14.14 becomes
  // 14, and one is added.
  EXPECT_EQ(spline_point_count(10, 0.00125f, 1.0f), 15);  // 10 x 1.414 + 1
  EXPECT_EQ(spline_point_count(10, 0.005f, 16.0f), 21);  // 10 x 2 + 1
  // Without a display count just the added one remains.
  EXPECT_EQ(spline_point_count(0, 0.005f, 1.0f), 1);
  EXPECT_EQ(spline_point_count(10, 0.0f, 1.0f), 1);  // no tolerance: the ends only
}

TEST_F(CurveStrokes, ASplineOfSpansIsEvaluatedEvenlyOverEachSpan) {
  // Knots 0 and 2 with a display count of 10 for the one span.
  const std::int32_t id = make_curve(
      {TYPE_3D_SPLINE, SPLINE3D_KNOTS_WITH_DERIVATIVES, 0, {2, 10}, {0, 2, 0, 0, 0, 0, 2, 0, 0, 2, 2, 2, 0, 0, 2, 0}});
  // Both counts are one more than the 11 and 15 that spline_point_count gives for a display count
  // of 10 at these tolerances.
  struct Case {
    float tolerance;
    std::size_t points;
  } cases[] = {{0.005f, 12}, {0.00125f, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    recorder.calls.clear();
    CMDSTA.display_tolerance = c.tolerance;
    draw(id, draw_type7_9_entity);
    const auto points = recorder.points();
    ASSERT_EQ(points.size(), c.points);
    expect_point(points.front().p, 0, 0);
    // The first point arrives with the pen up: it places the start and draws no line to it.
    EXPECT_EQ(points.front().pen_down, 0);
    expect_point(points.back().p, 2, 2, 0, 1e-3f);
    EXPECT_EQ(flushes(), 1);
  }
}

// ---- Line/arc strings ----

TEST_F(CurveStrokes, ALineRunOfThreeDrawsThreeSegmentsThroughFourPoints) {
  use_device(DEVICE_CGM);
  const std::int32_t id = make_curve({TYPE_LINE_ARC_STRING, 0, 0, {1, 3}, {0, 0, 0, 1, 0, 1, 1, 2, 1}});
  draw(id, draw_type11_entity);
  const auto strokes = recorder.strokes();
  ASSERT_EQ(strokes.size(), 3u);
  const float want[4][2] = {{0, 0}, {1, 0}, {1, 1}, {2, 1}};
  // Segment i runs from want[i] to want[i + 1], so each stroke begins where the one before it
  // ended. A positive run length counts segments, which is why 3 needs four stored points.
  for (std::size_t i = 0; i < 3; ++i) {
    expect_point(strokes[i].front(), want[i][0], want[i][1]);
    expect_point(strokes[i].back(), want[i + 1][0], want[i + 1][1]);
  }
  EXPECT_EQ(flushes(), 1);
  // The dash pattern must be back at its beginning after the string, so that what is drawn next
  // does not start part-way through a dash.
  EXPECT_EQ(ICNTL.dash_position, 0);
}

TEST_F(CurveStrokes, AnArcRunEndingBelowItsStartGoesCounterClockwiseAcrossZero) {
  use_device(DEVICE_CGM);
  // One arc from 350 to 10 degrees about (5, 5), radius 2.
  const std::int32_t id = make_curve({TYPE_LINE_ARC_STRING, 0, 0, {1, -1}, {0, 350, 10, 5, 5, 2}});
  draw(id, draw_type11_entity);
  const auto points = recorder.points();
  ASSERT_GE(points.size(), 3u);
  // The sweep runs from -10 to +10 degrees, so both ends share x = 5 + 2 cos 10 = 6.970 and lie at
  // y = 4.653 and 5.347.
  const float a = 10.0f * kPi / 180.0f;
  expect_point(points.front().p, 5 + 2 * std::cos(a), 5 - 2 * std::sin(a));
  expect_point(points.back().p, 5 + 2 * std::cos(a), 5 + 2 * std::sin(a));
  // The short way never falls below x = 6.970, while an arc going the other way would pass x = 3.
  for (const StrokeCall& p : points) EXPECT_GT(p.p[0], 6.9f);  // never round the far side
}

TEST_F(CurveStrokes, ARunBeyondTheStoredRealsEndsTheString) {
  use_device(DEVICE_CGM);
  // The first run, one segment, uses up the two stored points. The second claims 50 segments with
  // no reals left, so drawing stops there and keeps the first stroke.
  const std::int32_t id = make_curve({TYPE_LINE_ARC_STRING, 0, 0, {2, 1, 50}, {0, 0, 0, 1, 0}});
  draw(id, draw_type11_entity);
  EXPECT_EQ(recorder.strokes().size(), 1u);
}

// ---- Arrays ----

TEST(ArrayElements, TheListNamesTheElementsLeftOutOrTheOnlyOnesDrawn) {
  // The list uses the array's own numbering, which begins at first, while drawn holds indices from
  // 0. With first 1 the list {2, 5} means indices 1 and 4: mode 1 leaves them out, mode 0 draws
  // nothing else.
  struct Case {
    std::int32_t count, first, mode;
    std::vector<std::int32_t> list, drawn;
  } cases[] = {
      {6, 1, 1, {2, 5}, {0, 2, 3, 5}},  // circular elements 1, 3, 4 and 6
      {6, 1, 0, {2, 5}, {1, 4}},
      {4, 0, 1, {}, {0, 1, 2, 3}},
      {4, 0, 1, {0}, {1, 2, 3}},  // rectangular elements count from 0
      {0, 1, 1, {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(array_elements(c.count, c.first, c.mode, c.list), c.drawn);
}

TEST(ArrayElements, PositionsFollowRowsColumnsAndTheAngle) {
  const float origin[3] = {1, 1, 7};
  float p[3];
  // Index 5 in rows of 3 is row 1, column 2: (2 x 2, 1 x 3) = (4, 3), plus the origin gives (5,
  // 4). The two arguments before the origin are the sine and the cosine, in that order.
  array_element_offset(5, 3, 2, 3, 0, 1, origin, p);  // row 1, column 2
  EXPECT_NEAR(p[0], 5, 1e-5f);
  EXPECT_NEAR(p[1], 4, 1e-5f);
  EXPECT_EQ(p[2], 7);
  // Turning (4, 3) by 90 degrees gives (-3, 4), and the origin is added after the turn: (-2, 5).
  array_element_offset(5, 3, 2, 3, 1, 0, origin, p);  // turned by 90 degrees
  EXPECT_NEAR(p[0], -2, 1e-5f);
  EXPECT_NEAR(p[1], 5, 1e-5f);
  const float centre[3] = {0, 0, 0};
  // Circular elements count from 1, so element 3 is two steps of pi / 2 beyond the start angle.
  circular_element_position(3, 0.5f, kPi / 2, 2, centre, p);  // 0.5 + pi
  EXPECT_NEAR(p[0], -2 * std::cos(0.5f), 1e-5f);
  EXPECT_NEAR(p[1], -2 * std::sin(0.5f), 1e-5f);
}

TEST_F(CurveStrokes, ACircularArrayLeavesOutTheListedElements) {
  const std::int32_t member = line(0, 0, 1, 0);
  const std::int32_t id = make_curve({TYPE_CIRC_ARRAY, 0, 0, {member, 6, 4, 1, 2, 5}, {0, 0, 0, 10, 0, kPi / 3}});
  draw(id, draw_type12_13_entity);
  const auto strokes = recorder.strokes();
  ASSERT_EQ(strokes.size(), 4u);
  const std::int32_t elements[4] = {1, 3, 4, 6};
  for (std::size_t i = 0; i < 4; ++i) {
    // Element 1 lies at angle 0 and the others follow in steps of 60 degrees; element 4 starts at
    // (-10, 0).
    const float a = static_cast<float>(elements[i] - 1) * kPi / 3;
    SCOPED_TRACE(elements[i]);
    expect_point(strokes[i].front(), 10 * std::cos(a), 10 * std::sin(a));
    // The member is moved but not turned: its far end stays one unit along x whatever the
    // element's angle.
    expect_point(strokes[i].back(), 10 * std::cos(a) + 1, 10 * std::sin(a));
  }
  EXPECT_EQ(flushes(), 1);
}

TEST_F(CurveStrokes, AnArrayOfAConicDrawsNothingForIt) {
  const std::int32_t member = make_curve({TYPE_CONIC, 0, 0, {2, 10}, {0, 1, 0, 1, 0, 0, 1, 0, 0, 1, 1, 0, 1}});
  const std::int32_t id = make_curve({TYPE_RECT_ARRAY, 0, 0, {member, 2, 2, 2, 0}, {0, 0, 0, 5, 5, 0}});
  draw(id, draw_type12_13_entity);
  EXPECT_TRUE(recorder.points().empty());
}

// An array of arrays multiplies its counts: a thousand by a thousand elements
// of a thousand by a thousand is 10^12 positions, which a damaged drawing can
// hold (here of a member that no longer exists, so that nothing is drawn).
// One array takes at most a million steps; the next array takes its own.
TEST_F(CurveStrokes, AnArrayOfArraysTakesAtMostAMillionSteps) {
  const std::int32_t gone = (40 << 10) | 3;  // on a page the store does not have
  const std::int32_t inner = make_curve({TYPE_RECT_ARRAY, 0, 0, {gone, 1000, 1000, 2, 1}, {0, 0, 0, 2, 2, 0}});
  const std::int32_t outer = make_curve({TYPE_RECT_ARRAY, 0, 0, {inner, 1000, 1000, 2, 1}, {0, 0, 0, 5000, 5000, 0}});
  const std::int32_t member = line(0, 0, 1, 0);
  const std::int32_t next = make_curve({TYPE_RECT_ARRAY, 0, 0, {member, 2, 1, 2, 1}, {0, 0, 0, 5, 5, 0}});
  // The limit shows in this call ending soon, not in anything recorded.
  draw(outer, draw_type12_13_entity);
  EXPECT_TRUE(recorder.strokes().empty());
  // Two strokes from a 2 x 1 array show that the steps spent by the array before are not charged
  // to this one.
  draw(next, draw_type12_13_entity);
  EXPECT_EQ(recorder.strokes().size(), 2u);
}

// ---- Conics ----

TEST(EllipseAngles, PolarAnglesBecomeEccentricAnglesKeepingTheirTurns) {
  const float e = std::atan(2.0f);  // tan E = (a / b) tan t at t = pi/4, b/a = 0.5
  struct Case {
    float t, want;
  } cases[] = {
      {0, 0},       {kPi / 2, kPi / 2},  // on the axes: unchanged
      {kPi / 4, e}, {3 * kPi / 4, kPi - e}, {-kPi / 4, -e}, {2 * kPi + kPi / 4, 2 * kPi + e},
  };
  // A bare arctangent would fold the angles into one half turn. The cases check that the quadrant
  // survives, 3 pi / 4 giving pi - e, and so does a whole extra turn.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_NEAR(ellipse_eccentric_angle(c.t, 0.5f), c.want, 1e-5f);
  }
}

TEST(EllipseAngles, PointCountsFollowToleranceShapeAndOutput) {
  // For radius 1 and tolerance 0.005 the chord is 2 sqrt(2 x 0.005) = 0.2, and pi / 0.2 = 15.7 is
  // cut to 15. In the flatter cases target 2 doubles the 10 points, and a display list adds two
  // more.
  struct Case {
    float ratio;
    std::int32_t target;
    bool display_list;
    std::int32_t points;
  } cases[] = {
      {1.0f, 1, false, 17},  // chord 0.2 over a half turn: 15 + 2
      {0.5f, 1, false, 10},  // shape factor 0.5^(0.5/0.5833) = 0.552: 8 + 2
      {0.5f, 2, false, 20}, {0.5f, 2, true, 22}, {0.0f, 1, false, 17},  // 0^0 = 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    EXPECT_EQ(ellipse_point_count(kPi, 1.0f, c.ratio, 0.005f, 1.0f, c.target, c.display_list), c.points);
  }
}

TEST(MeasuredDashes, WholePeriodsAreFittedAndStretched) {
  // A 0.125, B 0.75, S 0.0625.
  struct Case {
    // Font 3 has the period B + 2S + A = 1. Closed, 6.5 holds 6 periods, hence the stretch 6.5 /
    // 6. Open, it also ends on a long dash: (3 - 0.75) / 1 gives 2 periods, and 2 + 0.75 = 2.75 is
    // stretched to 3. Font 1 has the period 0.1875: 5 periods make 0.9375, while a spline takes 4
    // and a closing dash, 0.875.
    std::int32_t font;
    float length;
    bool closed, spline, dashed;
    float stretch, first;
  } cases[] = {
      {3, 6.5f, true, false, true, 6.5f / 6.0f, 0.375f * 6.5f / 6.0f},  // a closed conic: half a long dash
      {3, 3.0f, false, false, true, 3.0f / 2.75f, 0.75f * 3.0f / 2.75f},
      {1, 1.0f, false, false, true, 1.0f / 0.9375f, 0.125f / 0.9375f},
      {1, 1.0f, false, true, true, 1.0f / 0.875f, 0.125f / 0.875f},
      {2, 3.0f, false, false, true, 3.0f / 1.9375f, 0.75f * 3.0f / 1.9375f},
      {3, 0.9f, false, false, false, 0, 0},  // no whole period: solid
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.font << " " << c.length);
    const MeasuredDashes d = plan_measured_dashes(c.font, 0.125f, 0.75f, 0.0625f, c.length, c.closed, c.spline);
    EXPECT_EQ(d.dashed, c.dashed);
    if (!c.dashed) continue;
    EXPECT_NEAR(d.s, 0.0625f * c.stretch, 1e-5f);
    EXPECT_NEAR(d.first, c.first, 1e-5f);
  }
  // A length of 6 is exactly six periods, so the stretch is 1 and the elements keep their plain
  // lengths.
  const MeasuredDashes centre = plan_measured_dashes(3, 0.125f, 0.75f, 0.0625f, 6.0f, true, false);
  EXPECT_FLOAT_EQ(centre.element(1), 0.125f);  // short, long, short ...
  EXPECT_FLOAT_EQ(centre.element(2), 0.75f);
}

TEST_F(CurveStrokes, AFullEllipseInTheCenterlineFontStartsInTheMiddleOfADash) {
  // A unit circle as an ellipse: 33 points, 32 chords of 2 pi / 32.
  const std::int32_t id =
      make_curve({TYPE_CONIC, 0, 0, {CONIC_ELLIPSE, 10}, {0, 2 * kPi, 0, 1, 0, 1, 0, 0, 0, 1, 1, 0, 1}});
  load(id);
  // Set after load and before the routine, since the font is taken from the loaded header.
  ENTHDR.field_26_31 = 3;
  std::int32_t e = id;
  draw_conic_type4(e);
  const auto strokes = recorder.strokes();
  // Length 64 sin(pi/32) = 6.2731: 6 periods of B + 2S + A, 13 dashes.
  ASSERT_EQ(strokes.size(), 13u);
  expect_point(strokes.front().front(), 1, 0);
  expect_point(strokes.back().back(), 1, 0);
  const float stretch = 64.0f * std::sin(kPi / 32) / 6.0f;
  // The seam at (1, 0) falls inside a long dash, so the first and last strokes are its two halves:
  // 0.375 x 1.0455 = 0.392 each. That makes 6 x 2 + 1 = 13 strokes.
  EXPECT_NEAR(stroke_length(strokes.front()), 0.375f * stretch, 1e-3f);
  EXPECT_NEAR(stroke_length(strokes.back()), 0.375f * stretch, 1e-3f);
  EXPECT_NEAR(stroke_length(strokes[1]), 0.125f * stretch, 1e-3f);
  EXPECT_NEAR(stroke_length(strokes[2]), 0.75f * stretch, 1e-3f);
}

TEST_F(CurveStrokes, AConicWithoutARangeDrawsNothingOnADevice) {
  use_device(DEVICE_CGM);
  const std::int32_t id = make_curve({TYPE_CONIC, 0, 0, {CONIC_ELLIPSE, 10}, {1, 1, 0, 1, 0, 1, 0, 0, 0, 1, 1, 0, 1}});
  draw(id, draw_conic_type4);
  // With equal start and end parameters not even a flush is sent, unlike a point that lies off the
  // screen.
  EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(CurveStrokes, AQuarterEllipseRunsFromAxisToAxis) {
  // a 2, b 1 along x: the quarter 0 .. pi/2 ends at (2, 0) and (0, 1).
  const std::int32_t id =
      make_curve({TYPE_CONIC, 0, 0, {CONIC_ELLIPSE, 10}, {0, kPi / 2, 0, 2, 0, 0, 1, 0, 0, 2, 1, 0, 1}});
  draw(id, draw_conic_type4);
  const auto points = recorder.points();
  ASSERT_GE(points.size(), 2u);
  expect_point(points.front().p, 2, 0);
  expect_point(points.back().p, 0, 1);
  // The points themselves must satisfy x^2 / 4 + y^2 = 1, so the chords have their ends on the
  // ellipse.
  for (const StrokeCall& p : points) EXPECT_NEAR(p.p[0] * p.p[0] / 4 + p.p[1] * p.p[1], 1.0f, 1e-4f);
}

TEST_F(CurveStrokes, APlanarSplineTooShortForOnePeriodIsDrawnSolid) {
  // Straight splines along x through three points, in the Centerline font
  // (one period needs 0.75 + 0.25 + 0.75) and in Short Dash.
  auto straight = [&](float half) {
    // The curve's length is 2 x half, since its points lie at x = 0, half and 2 x half.
    return make_curve({TYPE_PLANAR_SPLINE, 0, 0, {3, 4, 4, 0, 0, 0}, {0,    2 * half, 2 * half, 0, 0, 2 * half, 0, 0,
                                                                      0,    0,        0,        0, 0, 0,        0, half,
                                                                      half, 0,        0,        0, 0, 2 * half}});
  };
  // Length 1 is below the 1.75 that font 3 needs, so one solid stroke remains.
  struct Case {
    float half;
    std::int32_t font;
    std::size_t strokes;
  } cases[] = {{0.5f, 3, 1}, {2.0f, 1, 21}};  // (4 - 0.125) / 0.1875: 20 periods and a dash
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    recorder.calls.clear();
    const std::int32_t id = straight(c.half);
    load(id);
    ENTHDR.field_26_31 = c.font;
    std::int32_t e = id;
    draw_conic_type5(e);
    const auto strokes = recorder.strokes();
    ASSERT_EQ(strokes.size(), c.strokes);
    expect_point(strokes.front().front(), 0, 0);
    // The pattern is stretched to the curve's length, so the last dash ends exactly on the curve's
    // end.
    expect_point(strokes.back().back(), 2 * c.half, 0);
  }
}

}  // namespace
