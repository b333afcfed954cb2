// Arc and circle strokes: chord counts, bad data, the stored radius, filled
// circles on PostScript and on pen plotters.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/display/arc_strokes.h"
#include "engine/display/device_codes.h"
#include "engine/display/line_fonts.h"
#include "engine/display/line_strokes.h"
#include "engine/display/output_devices.h"
#include "engine/display/screen_buffer.h"
#include "engine/display/screen_layer.h"
#include "engine/store/entity_read.h"
#include "output/block_plotst.h"
#include "tests/engine/display/display_fixture.h"
#include "tests/engine/store/journal_requests.h"

namespace {

constexpr float kPi = 3.1415927f;

TEST(ArcChords, TheChordCountFollowsTheToleranceAndTheOutput) {
  // tol 0.005, r 1: chord angle sqrt(0.04) = 0.2; a semicircle has
  // trunc(pi / 0.2) = 15 chords' worth, + 2 points, per output target.
  struct Case {
    float span, radius, tolerance;
    std::int32_t target;
    bool display_list, extents;
    std::int32_t points;
  } cases[] = {
      {kPi, 1, 0.005f, 1, false, false, 17},
      {kPi, 1, 0.005f, 2, false, false, 34},
      {kPi, 1, 0.005f, 2, true, false, 36},
      {2 * kPi, 1, 0.005f, 1, false, false, 33},  // trunc(31.4) + 2
      {1.0f, 10, 0.0005f, 1, false, false, 52},  // angle 0.02: 50 + 2
      {1.0f, 10, 0.0005f, 1, false, true, 6},  // 10-degree steps: trunc(5.73 + 1)
      {0.001f, 1, 0.005f, 1, false, false, 2},
      // A radius of 1e20: angle 2e-11 asks for 3e11 chords; 100,000 show
      // it.
      {2 * kPi, 1e20f, 0.005f, 1, false, false, 100002},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    const ChordPlan plan = plan_arc_chords(c.span, c.radius, c.tolerance, c.target, c.display_list, c.extents);
    EXPECT_EQ(plan.points, c.points);
    EXPECT_NEAR(plan.step * static_cast<float>(plan.points - 1), c.span, 1e-5f);
  }
}

class ArcStrokes : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    // The pipeline takes every point: incremental drawing.
    DSPSTA.boxes_valid = 0;
    ICNTL.single_draw = 1;
  }
  std::vector<std::int32_t> codes() const {
    std::vector<std::int32_t> out;
    for (const ControlCall& c : controls) out.push_back(c.code);
    return out;
  }
  // Sets up the plot transform: identity, scale 1, limits +-100.
  void plot_identity() {
    float* w = CONREAL.real_params;
    w[0] = 1.0f;
    const float identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    std::copy(identity, identity + 12, w + 6);
    w[29] = w[30] = -100.0f;
    w[33] = w[34] = 100.0f;
  }
};

TEST_F(ArcStrokes, ASemicircleGetsItsChordPointsOnEachOutput) {
  struct Case {
    std::int32_t target, device;
    std::size_t points;
  } cases[] = {{1, 0, 17}, {2, DEVICE_CGM, 34}, {2, DEVICE_DISPLAY_LIST, 36}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    recorder.calls.clear();
    CMDSTA.output_target = c.target;
    SYSMOD.device = c.device;
    std::int32_t id = arc(0, kPi, 2, 3, 1);
    load(id);
    draw_arc_entity(id);
    const auto points = recorder.points();
    ASSERT_EQ(points.size(), c.points);
    EXPECT_NEAR(points.front().p[0], 3.0f, 1e-5f);
    EXPECT_NEAR(points.back().p[0], 1.0f, 1e-4f);
    for (const StrokeCall& p : points) EXPECT_NEAR(std::hypot(p.p[0] - 2.0f, p.p[1] - 3.0f), 1.0f, 1e-5f);
    EXPECT_EQ(recorder.calls.back().kind, StrokeCall::Flush);
    EXPECT_NEAR(recorder.calls.back().p[1], 4.0f, 1e-5f);  // the middle of the arc
  }
}

TEST_F(ArcStrokes, BadArcDataMarksTheEntityAndDrawsNothing) {
  struct Case {
    float start, end, radius;
  } cases[] = {{1.0f, 1.0f, 2.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 2e20f}, {1e-31f, 1.0f, 1.0f}, {0.0f, 3e20f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    recorder.calls.clear();
    std::int32_t id = arc(c.start, c.end, 0, 0, c.radius);
    load(id);
    draw_arc_entity(id);
    EXPECT_TRUE(recorder.calls.empty());
    eu02(id);
    EXPECT_EQ(ENTHDR.flag_22, 1);
  }
}

TEST_F(ArcStrokes, ANegativeRadiusIsDrawnPositiveAndCorrectedInThePage) {
  std::int32_t id = arc(0, kPi / 2, 0, 0, -2);
  load(id);
  ADCOM.page_dirty[2] = 0;
  journal_requests.clear();
  draw_arc_entity(id);
  ASSERT_EQ(journal_requests.size(), 1u);  // the correction is journalled
  EXPECT_EQ(journal_requests[0].letter, 'T');
  EXPECT_EQ(journal_requests[0].id, id);
  const auto points = recorder.points();
  ASSERT_FALSE(points.empty());
  EXPECT_NEAR(points.front().p[0], 2.0f, 1e-5f);
  EXPECT_NEAR(points.back().p[1], 2.0f, 1e-4f);
  EXPECT_EQ(ADCOM.page_dirty[2], 1);
  EXPECT_FLOAT_EQ(reals_of(id)[5], 2.0f);
}

TEST_F(ArcStrokes, AFilledCircleOnPostScriptIsOneNativeArcBetweenFillCodes) {
  ICNTL.single_draw = 0;
  DSPSTA.boxes_valid = 1;
  use_device(DEVICE_POSTSCRIPT);
  plot_identity();
  std::int32_t id = arc(0, 2 * kPi, 3, 4, 1.5f);
  load(id);
  ENTHDR.field_24_25 = 1;
  last_device_colour = ENTHDR.colour;  // the writer has the entity's colour already
  draw_arc_entity(id);
  ASSERT_EQ(codes(),
            (std::vector<std::int32_t>{CODE_ARC_CENTRE, CODE_FILL_BEGIN, CODE_RADIUS, CODE_ARC_ANGLES, CODE_FILL_END}));
  EXPECT_FLOAT_EQ(controls[0].x, 3.0f);
  EXPECT_FLOAT_EQ(controls[0].y, 4.0f);
  EXPECT_FLOAT_EQ(controls[2].x, 1.5f);
  EXPECT_FLOAT_EQ(controls[2].y, -1.0f);
  EXPECT_NEAR(controls[3].x, 0.0f, 1e-4f);
  EXPECT_NEAR(controls[3].y, 360.0f, 1e-3f);
  EXPECT_TRUE(recorder.points().empty());
}

TEST_F(ArcStrokes, AFilledCircleOnAPenPlotterIsHatchedAtThePenSpacing) {
  DSPSTA.boxes_valid = 1;
  use_device(DEVICE_PLOT);
  plot_identity();
  ICNTL.plot_area_fills = 1;  // the plotter strokes its fills
  const PlotstBlock saved = PLOTST;
  PLOTST.fill_pen_width = 0.25f;
  std::int32_t id = arc(0, 2 * kPi, 0, 0, 1);
  load(id);
  ENTHDR.field_24_25 = 1;
  draw_arc_entity(id);
  PLOTST = saved;
  // Rows at y = -0.75, -0.5, ..., 0.75, each cut to the circle.
  std::vector<StrokeCall> rows;
  for (const StrokeCall& c : recorder.points())
    if (c.listed) rows.push_back(c);
  ASSERT_EQ(rows.size(), 14u);
  for (std::size_t i = 0; i < 7; ++i) {
    const float y = -0.75f + 0.25f * static_cast<float>(i);
    const float half = std::sqrt(1.0f - y * y);
    SCOPED_TRACE(y);
    EXPECT_EQ(rows[2 * i].pen_down, 0);
    EXPECT_NEAR(rows[2 * i].p[1], y, 1e-5f);
    EXPECT_NEAR(rows[2 * i].p[0], -half, 1e-5f);
    EXPECT_NEAR(rows[2 * i + 1].p[0], half, 1e-5f);
    EXPECT_EQ(rows[2 * i + 1].pen_down, 1);
  }
  EXPECT_EQ(ENTHDR.weight, 0);
}

TEST_F(ArcStrokes, APlotterThatFillsItselfGetsThePolygonCodes) {
  DSPSTA.boxes_valid = 1;
  use_device(DEVICE_PLOT);
  plot_identity();
  std::int32_t id = arc(0, 2 * kPi, 0, 0, 1);
  load(id);
  ENTHDR.field_24_25 = 1;
  draw_arc_entity(id);
  EXPECT_EQ(codes(), (std::vector<std::int32_t>{CODE_POLYGON_BEGIN, CODE_POLYGON_FILL}));
  EXPECT_EQ(ICNTL.fill_in_progress, 0);
  EXPECT_FLOAT_EQ(CONREAL.real_params[19], 7654321.0f);
}

TEST_F(ArcStrokes, ADashedFullCircleBeginsAndEndsInsideOneDash) {
  std::int32_t id = arc(0, 2 * kPi, 0, 0, 1);
  load(id);
  ENTHDR.field_26_31 = 3;  // Centerline
  draw_arc_entity(id);
  const auto strokes = recorder.strokes();
  ASSERT_EQ(strokes.size(), 13u);
  EXPECT_NEAR(strokes.front().front()[0], 1.0f, 1e-5f);  // the start point
  EXPECT_NEAR(strokes.front().front()[1], 0.0f, 1e-5f);
  EXPECT_NEAR(strokes.back().back()[0], 1.0f, 1e-4f);  // back at the start point
  EXPECT_NEAR(strokes.back().back()[1], 0.0f, 1e-4f);
}

// The window's polylines of a circle drawn after nothing and after a small
// circle of the same colour: a dotted circle of hundreds of runs fills more than
// one batch of the screen's buffer, and where a batch broke moved a pixel,
// so the circle came out apart after the line (a repaint of a drawing then
// differed from the screen its commands had drawn).
TEST_F(ArcStrokes, ACircleReachesTheWindowTheSameWhateverWasDrawnBeforeIt) {
  // One call of the window's polylines: the runs' lengths and points.
  struct Batch {
    std::vector<std::int32_t> lengths, points;
    bool operator==(const Batch&) const = default;
  };
  struct Batches : ScreenStrokeSink {
    std::vector<Batch> calls;
    void polypolyline(const std::int32_t* points, const std::int32_t* lengths, std::int32_t runs) override {
      Batch b{{lengths, lengths + runs}, {}};
      std::int32_t n = 0;
      for (const std::int32_t l : b.lengths) n += l;
      b.points.assign(points, points + 2 * n);
      calls.push_back(std::move(b));
    }
    void segments(const std::int32_t*, const std::int32_t*, std::int32_t) override {}
    void polyline(const std::int32_t*, const std::int32_t*, std::int32_t) override {}
  } sink;
  ScreenStrokeSink* const previous = set_screen_stroke_sink(&sink);
  const std::int32_t circle = arc(0, 2 * kPi, 12, 10, 9);
  const std::int32_t small = arc(0, 2 * kPi, 4, 4, 1);
  for (const std::int32_t id : {circle, small}) set_line_style(id, 0, 0, FONT_DOTTED);
  // The window's calls while the arcs are drawn, one after the other.
  const auto calls_of = [&](std::initializer_list<std::int32_t> ids) {
    flush_screen_polyline();
    sink.calls.clear();
    for (std::int32_t id : ids) {
      load(id);
      draw_arc_entity(id);
    }
    flush_screen_polyline();
    return sink.calls;
  };
  const std::vector<Batch> alone = calls_of({circle});
  std::vector<Batch> expected = calls_of({small});
  const std::vector<Batch> after_small = calls_of({small, circle});
  set_screen_stroke_sink(previous);
  ASSERT_GT(alone.size(), 1u) << "the circle fills one batch only";
  expected.insert(expected.end(), alone.begin(), alone.end());
  EXPECT_EQ(after_small, expected);
}

}  // namespace
