// Drafting strokes: the arrowhead kinds at one tip, the shapes' corners, the
// filled arrowhead on PostScript, the entry gate, the text of a note, and the
// linear dimension's witness lines, pieces, arrows and text; the radius
// dimension's leader, broken radius line and centre mark, a label's stored
// extents, and the angular dimension's arc in chords.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/display/device_codes.h"
#include "engine/display/drafting_strokes.h"
#include "engine/display/output_devices.h"
#include "engine/display/stroke_routines.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "tests/engine/display/drafting_strokes_fixture.h"

namespace {

void expect_near(const Point2& got, float x, float y, float tol = 1e-5f) {
  EXPECT_NEAR(got[0], x, tol);
  EXPECT_NEAR(got[1], y, tol);
}

TEST(ArrowheadShapes, TheCornersOfASizeSixArrowheadLieOneEitherSideOfTheBack) {
  const auto c = arrowhead_corners({0, 0}, {1, 0}, 1.0f, 6.0f);
  expect_near(c[0], 6, 1);
  expect_near(c[1], 6, -1);
  // The sign turns the head to the other side of the tip.
  const auto turned = arrowhead_corners({0, 0}, {1, 0}, -1.0f, 6.0f);
  expect_near(turned[0], -6, -1);
  expect_near(turned[1], -6, 1);
}

TEST(ArrowheadShapes, ASlashTickOfSizeThreeCrossesTheTipAtFortyFiveDegrees) {
  const auto e = slash_tick_ends({0, 0}, {1, 0}, 1.0f, 3.0f);
  expect_near(e[0], 1, 1);
  expect_near(e[1], -1, -1);
  // 2 sqrt(2) a / 3 long.
  EXPECT_NEAR(std::hypot(e[0][0] - e[1][0], e[0][1] - e[1][1]), 2.0f * std::sqrt(2.0f), 1e-5f);
}

TEST(ArrowheadShapes, TheDatumTrianglesSidePointsIgnoreTheSign) {
  for (const float sign : {1.0f, -1.0f}) {
    const auto t = datum_triangle({0, 0}, {1, 0}, sign, 2.0f);
    expect_near(t[0], 2 * sign, 0);
    expect_near(t[1], 0, 1.41421358f);
    expect_near(t[2], 0, -1.41421358f);
  }
}

TEST(ArrowheadShapes, TheIntegralArcsPassThroughThePointAndTheSlashEnds) {
  const float size = 3.0f;
  const auto arcs = integral_terminator_arcs({0, 0}, {1, 0}, 1.0f, size);
  const auto ends = slash_tick_ends({0, 0}, {1, 0}, 1.0f, size);
  for (std::size_t k = 0; k < 2; ++k) {
    const IntegralArc& a = arcs[k];
    EXPECT_NEAR(std::hypot(a.cx, a.cy), a.radius, 1e-5f);  // through the point
    EXPECT_NEAR(std::hypot(ends[k][0] - a.cx, ends[k][1] - a.cy), a.radius, 1e-5f);
    EXPECT_GE(a.end, a.start);
  }
}

TEST(ArrowheadShapes, TheRoutinesOfThePipelineReadTheArrowSize) {
  const float saved = CMDSTA.arrow_size;
  CMDSTA.arrow_size = 6.0f;
  const float tip[2] = {0, 0}, d[2] = {1, 0};
  float corners[4];
  compute_arrowhead_corners(tip, d, 1.0f, corners);
  EXPECT_FLOAT_EQ(corners[0], 6);
  EXPECT_FLOAT_EQ(corners[1], 1);
  EXPECT_FLOAT_EQ(corners[2], 6);
  EXPECT_FLOAT_EQ(corners[3], -1);
  CMDSTA.arrow_size = 3.0f;
  float ends[4];
  compute_slash_tick_ends(tip, d, 1.0f, ends);
  EXPECT_FLOAT_EQ(ends[0], 1);
  EXPECT_FLOAT_EQ(ends[1], 1);
  EXPECT_FLOAT_EQ(ends[2], -1);
  EXPECT_FLOAT_EQ(ends[3], -1);
  CMDSTA.arrow_size = saved;
}

// The points of one arrow end of each kind at the tip (0, 0), the line
// coming from (5, 0), size 3 (worked by hand from the corner formulas).
TEST(ArrowStrokes, EachKindStrokesItsOwnPointsAtOneTip) {
  struct P {
    float x, y;
    bool lifted;
  };
  const float r = 3.0f * 0.2222222222222222f;  // the circle's radius
  const float s = 0.70710679f * 3.0f;
  const std::vector<P> triangle = {{5, 0, true}, {0, 0, false}, {3, 0.5f, false}, {3, -0.5f, false}, {0, 0, false}};
  struct Case {
    std::int32_t kind;
    std::vector<P> points;
    bool filled;
    bool arc;
  };
  const std::vector<Case> cases = {
      {0, triangle, false, false},
      {1,
       {{5, 0, true}, {3, 0, false}, {0, 0, true}, {3, 0.5f, false}, {3, -0.5f, false}, {0, 0, false}},
       false,
       false},
      {2, triangle, true, false},
      {3, {{5, 0, true}, {0, 0, false}, {3, 0.5f, false}, {3, -0.5f, true}, {0, 0, false}}, false, false},
      {4, triangle, false, false},
      {5, {{5, 0, true}, {0, 0, false}, {1, 1, true}, {-1, -1, false}, {0, 0, true}}, false, false},
      {6, {{5, 0, true}, {0, 0, false}}, false, false},
      {7, {{5, 0, true}, {r, 0, false}}, false, true},
      {8, {{5, 0, true}, {0, 0, false}}, false, true},
      {9, {{5, 0, true}, {0, 0, false}, {3, 0, false}, {0, s, false}, {0, -s, false}, {3, 0, false}}, false, false},
      {10, {{5, 0, true}, {0, 0, false}, {3, 0, false}, {0, s, false}, {0, -s, false}, {3, 0, false}}, true, false},
      {11, triangle, false, false},
      {15, triangle, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ArrowEnd a;
    a.kind = c.kind;
    a.lead = {{5, 0}};
    a.tip = {0, 0};
    a.d = {1, 0};
    const ArrowStroke got = plan_arrow_end(a, 3.0f);
    ASSERT_EQ(got.points.size(), c.points.size());
    for (std::size_t k = 0; k < c.points.size(); ++k) {
      SCOPED_TRACE(k);
      expect_near(got.points[k], c.points[k].x, c.points[k].y, 1e-5f);
      EXPECT_EQ(got.lifted[k], c.points[k].lifted);
    }
    EXPECT_EQ(!got.fill.empty(), c.filled);
    EXPECT_EQ(got.arc, c.arc);
  }
}

TEST(ArrowStrokes, ACircleHeadLeavesAGapOfItsRadiusAndTheFilledOneRunsToTheCentre) {
  ArrowEnd a;
  a.lead = {{5, 0}};
  a.d = {1, 0};
  a.kind = ARROW_CIRCLE;
  const ArrowStroke open = plan_arrow_end(a, 3.0f);
  EXPECT_NEAR(std::hypot(open.points.back()[0], open.points.back()[1]), open.arc_radius, 1e-5f);
  EXPECT_FLOAT_EQ(open.arc_radius, 3.0f * 0.2222222222222222f);
  a.kind = ARROW_FILLED_CIRCLE;
  const ArrowStroke filled = plan_arrow_end(a, 3.0f);
  expect_near(filled.points.back(), 0, 0);
  EXPECT_TRUE(filled.arc_filled);
}

TEST(ArrowStrokes, AZeroDirectionDrawsTheLineToTheTipAndNoHead) {
  ArrowEnd a;
  a.kind = ARROW_FILLED_TRIANGLE;
  a.lead = {{2, 2}};
  a.tip = {2, 2};
  a.d = {0, 0};
  const ArrowStroke s = plan_arrow_end(a, 3.0f);
  ASSERT_EQ(s.points.size(), 2u);
  for (const Point2& p : s.points) EXPECT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1]));
  EXPECT_TRUE(s.fill.empty());
  EXPECT_EQ(unit_or_zero({0, 0}), (Point2{0, 0}));
}

TEST(DraftingText, StoredLengthsAreHeldToTheEntitysWords) {
  EXPECT_EQ(drafting_text_count(9, 4, 8), 9);  // 3 words after the length word
  EXPECT_EQ(drafting_text_count(400, 4, 8), 12);
  EXPECT_EQ(drafting_text_count(-5, 4, 8), 0);
  EXPECT_EQ(drafting_text_count(7, 4, 4), 0);  // no word after the length
  EXPECT_EQ(drafting_text_words(35, 15).length, 1);
  EXPECT_EQ(drafting_text_words(35, 16).length, 3);
  EXPECT_EQ(drafting_text_words(32, 41).depth, 15);
  EXPECT_FLOAT_EQ(drafting_text_angle(-7.0f), 0.0f);
  EXPECT_FLOAT_EQ(drafting_text_angle(1e-31f), 0.0f);
  EXPECT_FLOAT_EQ(drafting_text_angle(-1.0f), -1.0f);
}

// ---- Entities drawn through the stroke pipeline ----

class DraftingStrokes : public DraftingStrokesFixture {
 protected:
  // A note (type 37) of 13 real words at (x, y), height 1.
  std::int32_t note(const std::string& text, float angle, float x = 2, float y = 3) {
    std::vector<std::int32_t> ints = {0, static_cast<std::int32_t>(text.size())};
    for (std::int32_t w : text_words(text)) ints.push_back(w);
    return make_curve({37, 1, 0, ints, {x, y, 1, 0, angle, 1.1f, 1, 1.5f, 0, 0, 0, 0, 0}});
  }
  // A horizontal linear dimension between (10, 0) and (0, 0) (the order in
  // which the placement leaves the points when the text is above), its line
  // 2 above, pieces 4 long at both points, in arrangement `a`, text "10.00"
  // at (5, 2).
  std::int32_t linear(std::int32_t a, std::int32_t arrow_kind = 0, float size_word = 1.1f) {
    std::vector<float> r(41, 0.0f);
    r[0] = 5, r[1] = 2, r[2] = 0.25f;
    r[3] = 10, r[4] = 0, r[5] = 0, r[6] = 0;
    r[7] = 2, r[8] = 2, r[9] = 0, r[10] = 1, r[11] = 4, r[12] = 4, r[13] = 12, r[14] = 2.1f;
    r[16] = size_word, r[17] = 1, r[18] = 1.5f, r[20] = 0.1f;
    r[21] = 1, r[22] = 1, r[23] = -1, r[24] = -1, r[25] = 0.125f;
    const std::string text = "10.00";
    std::vector<std::int32_t> ints = {1, 0, a, arrow_kind << 10, static_cast<std::int32_t>(text.size())};
    for (std::int32_t w : text_words(text)) ints.push_back(w);
    return make_curve({32, 0, 0, ints, r});
  }
  void draw_dimension(std::int32_t id) {
    load(id);
    std::int32_t e = id;
    draw_pass_115_body(e);
  }
};

TEST_F(DraftingStrokes, ANoteStoredWithAngleMinusSevenIsDrawnAtZeroAndItsWordBecomesZero) {
  const std::int32_t id = note("AB", -7.0f);
  load(id);
  std::int32_t e = id;
  draw_drafting_text(e);
  eu04(id);
  EXPECT_FLOAT_EQ(page_real(REAL_KIND, ENTHDR.real_offset + 4), 0.0f);
  // The text's strokes lie on the unturned line from the origin: right of
  // x = 2 and between y = 3 and y = 4.
  const auto pts = recorder.points();
  ASSERT_FALSE(pts.empty());
  for (const StrokeCall& c : pts) {
    if (!c.listed) continue;  // the stored box's corners, passed for the extents
    EXPECT_GE(c.p[0], 2.0f - 1e-3f);
    EXPECT_GE(c.p[1], 3.0f - 1e-3f);
    EXPECT_LE(c.p[1], 4.0f + 1e-3f);
  }
}

TEST_F(DraftingStrokes, ANoteGetsItsTextBoxOnTheFirstIncrementalDraw) {
  DSPSTA.redraw_all = 0;
  const std::int32_t id = note("AB", 0.0f);
  load(id);
  std::int32_t e = id;
  draw_drafting_text(e);
  eu04(id);
  const float x0 = page_real(REAL_KIND, ENTHDR.real_offset + 8);
  const float x1 = page_real(REAL_KIND, ENTHDR.real_offset + 10);
  EXPECT_LT(x0, 2.0f);  // the margin left of the origin
  EXPECT_GT(x1, 3.0f);  // two characters of height 1
}

TEST_F(DraftingStrokes, NothingIsDrawnForTheDisplayListOrTheShadingHooks) {
  const std::int32_t id = linear(0);
  for (const std::int32_t device : {1, 2, 21, 22}) {
    SCOPED_TRACE(device);
    use_device(device);
    recorder.calls.clear();
    draw_dimension(id);
    EXPECT_TRUE(recorder.points().empty());
  }
}

TEST_F(DraftingStrokes, AFilledArrowheadOnPostScriptIsOnePathBetweenCodes170And180) {
  use_device(DEVICE_POSTSCRIPT);
  ArrowEnd a;
  a.kind = ARROW_FILLED_TRIANGLE;
  a.lead = {{5, 0}};
  a.d = {1, 0};
  CMDSTA.arrow_size = 3.0f;
  begin_entity_output(1, 0);
  draw_arrow_end(a);
  std::vector<std::int32_t> codes;
  for (const ControlCall& c : controls)
    if (c.code == 170 || c.code == 180) codes.push_back(c.code);
  EXPECT_EQ(codes, (std::vector<std::int32_t>{170, 180}));
  // The outline's five points, then the triangle and its first corner again.
  const auto pts = recorder.points();
  ASSERT_EQ(pts.size(), 9u);
  EXPECT_EQ(pts[5].pen_down, 0);
  EXPECT_FLOAT_EQ(pts[5].p[0], 0.0f);
  EXPECT_FLOAT_EQ(pts[8].p[0], 0.0f);
}

TEST_F(DraftingStrokes, ALinearDimensionWithoutTextSizesGetsTheCurrentOnesWritten) {
  CMDSTA.char_ratios[0] = 1.3f;
  const std::int32_t id = linear(0, 0, 0.0f);
  draw_dimension(id);
  eu04(id);
  EXPECT_FLOAT_EQ(page_real(REAL_KIND, ENTHDR.real_offset + 16), 1.3f);
  EXPECT_FLOAT_EQ(page_real(REAL_KIND, ENTHDR.real_offset + 18), 1.5f);
}

TEST_F(DraftingStrokes, EachArrangementDrawsWitnessLinesPiecesArrowsAndText) {
  for (const std::int32_t a : {0, 1, 2, 3}) {
    SCOPED_TRACE(a);
    recorder.calls.clear();
    const std::int32_t id = linear(a);
    draw_dimension(id);
    const auto strokes = recorder.strokes();
    // The two witness lines: from the gap above each point to the
    // extension above the line.
    ASSERT_GE(strokes.size(), 4u);
    EXPECT_FLOAT_EQ(strokes[0].front()[0], 10.0f);
    EXPECT_FLOAT_EQ(strokes[0].front()[1], 0.0625f);
    EXPECT_FLOAT_EQ(strokes[0].back()[1], 2.125f);
    // Each arrow's list starts at the far end of its piece and passes its
    // tip at the witness line's height 2.
    std::size_t arrows = 0;
    for (const auto& s : strokes) {
      const bool tip = std::any_of(s.begin(), s.end(), [](const std::array<float, 3>& p) {
        return std::fabs(p[1] - 2.0f) < 1e-5f && (std::fabs(p[0]) < 1e-5f || std::fabs(p[0] - 10.0f) < 1e-5f);
      });
      if (tip && s.size() >= 4) ++arrows;
    }
    EXPECT_GE(arrows, 2u);
    // The text: strokes near (5, 2) to the right of the origin.
    const bool text = std::any_of(strokes.begin(), strokes.end(), [](const auto& s) {
      return std::any_of(s.begin(), s.end(), [](const std::array<float, 3>& p) {
        return p[0] > 4.0f && p[0] < 7.0f && p[1] > 1.9f && p[1] < 2.4f;
      });
    });
    EXPECT_TRUE(text);
  }
}

TEST_F(DraftingStrokes, ArrowsInPiecesRunFromTheWitnessLinesTowardTheText) {
  const std::int32_t id = linear(0);
  draw_dimension(id);
  const auto strokes = recorder.strokes();
  // Arrangement 0: each list starts 4 from its witness line, inside.
  bool left = false, right = false;
  for (const auto& s : strokes) {
    if (s.size() < 4) continue;
    if (std::fabs(s[0][0] - 4.0f) < 1e-5f && std::fabs(s[1][0]) < 1e-5f) left = true;
    if (std::fabs(s[0][0] - 6.0f) < 1e-5f && std::fabs(s[1][0] - 10.0f) < 1e-5f) right = true;
  }
  EXPECT_TRUE(left);
  EXPECT_TRUE(right);
}

// ---- Radius dimensions, labels and angular dimensions ----

bool has_segment(const std::vector<std::vector<std::array<float, 3>>>& strokes, float x1, float y1, float x2,
                 float y2) {
  for (const auto& s : strokes)
    for (std::size_t k = 0; k + 1 < s.size(); ++k)
      if (std::fabs(s[k][0] - x1) < 1e-4f && std::fabs(s[k][1] - y1) < 1e-4f && std::fabs(s[k + 1][0] - x2) < 1e-4f &&
          std::fabs(s[k + 1][1] - y2) < 1e-4f)
        return true;
  return false;
}

class RadialStrokes : public DraftingStrokes {
 protected:
  // A radius dimension of the circle of radius 2 about the origin, its text
  // "R2" at (0.5, -0.125) inside the circle, the box centre (1, 0), the gap
  // 0.3 either side of it, the arrow point (2, 0), with `flags`.
  std::int32_t radius_inside(std::int32_t flags) {
    std::vector<float> r(31, 0.0f);
    r[0] = 0.5f, r[1] = -0.125f, r[2] = 0.25f;
    r[3] = 2, r[4] = 0;
    r[5] = 0.3f, r[6] = 1, r[7] = 0;
    r[11] = 1.1f, r[12] = 1, r[13] = 1.5f, r[14] = 0.1f, r[15] = 0.125f;
    r[16] = 0.4f, r[17] = -0.225f, r[18] = 1.0f, r[19] = 0.225f;
    std::vector<std::int32_t> ints = {flags, 0, 2};
    for (std::int32_t w : text_words("R2")) ints.push_back(w);
    return make_curve({33, 0, 0, ints, r});
  }
  // An angular dimension about the origin: radius r, the arc's ends at 0
  // and pi/2, its gap from gap0 to gap1, arrows in, both witness lines
  // suppressed.
  std::int32_t angular(float r, float gap0, float gap1) {
    std::vector<float> w(38, 0.0f);
    w[0] = 3, w[1] = 3, w[2] = 0.25f;
    w[7] = 1, w[8] = 0, w[9] = 0, w[10] = 1;
    w[11] = r, w[12] = gap0, w[13] = gap1;
    w[18] = 0, w[19] = 1.5707964f;
    w[21] = 1.1f, w[22] = 1, w[23] = 1.5f, w[24] = 0.1f, w[25] = 0.125f;
    w[33] = 3, w[34] = 3, w[35] = 3.5f, w[36] = 3.3f;
    std::vector<std::int32_t> ints = {3, 0, 0, 2};
    for (std::int32_t x : text_words("90")) ints.push_back(x);
    return make_curve({36, 0, 0, ints, w});
  }
  void draw_default(std::int32_t id) {
    load(id);
    std::int32_t e = id;
    draw_dimension_default(e);
  }
  void draw_angle(std::int32_t id) {
    load(id);
    std::int32_t e = id;
    draw_angular_dimension(e);
  }
  // The longest run of points on the circle of radius r about the origin.
  std::size_t longest_run_on_circle(float r) const {
    std::size_t best = 0;
    for (const auto& s : recorder.strokes()) {
      std::size_t run = 0;
      for (const auto& p : s) {
        run = std::fabs(std::hypot(p[0], p[1]) - r) < 1e-4f ? run + 1 : 0;
        best = std::max(best, run);
      }
    }
    return best;
  }
};

TEST_F(RadialStrokes, ARadiusInsideTheArcBreaksItsRadiusLineAroundTheTextAndPointsOutward) {
  const std::int32_t id = radius_inside(0x1000);
  draw_default(id);
  const auto strokes = recorder.strokes();
  // The radius line from the centre to the near side of the gap (1 - 0.3).
  EXPECT_TRUE(has_segment(strokes, 0, 0, 0.7f, 0));
  // From the far side of the gap to the arrow point, then the head's
  // corners toward the centre (the arrow points outward at the arc).
  EXPECT_TRUE(has_segment(strokes, 1.3f, 0, 2, 0));
  EXPECT_TRUE(has_segment(strokes, 2, 0, 2 - 0.125f, -0.125f / 6.0f));
  // No line through the gap, none from the head on to the centre.
  EXPECT_FALSE(has_segment(strokes, 0.7f, 0, 1.3f, 0));
  EXPECT_FALSE(has_segment(strokes, 2, 0, 0, 0));
  // The centre cross: arms of the witness gap either side of the centre.
  EXPECT_TRUE(has_segment(strokes, 0, -0.0625f, 0, 0.0625f));
  EXPECT_TRUE(has_segment(strokes, -0.0625f, 0, 0.0625f, 0));
  // Without the centre-cross flag there is none.
  recorder.calls.clear();
  draw_default(radius_inside(0));
  EXPECT_FALSE(has_segment(recorder.strokes(), 0, -0.0625f, 0, 0.0625f));
}

TEST_F(RadialStrokes, ARadiusOutsideTheArcLeadsFromTheTextToTheArcAndOnToTheCentre) {
  // The text at (4.25, 2.875) right of the stem from (4, 3) to (4.15, 3);
  // the arrow point (2, 1.5) on the circle of radius 2.5.
  std::vector<float> r(31, 0.0f);
  r[0] = 4.25f, r[1] = 2.875f, r[2] = 0.25f, r[3] = 2, r[4] = 1.5f, r[5] = 4, r[6] = 4.15f, r[7] = 3;
  r[11] = 1.1f, r[12] = 1, r[13] = 1.5f, r[14] = 0.1f, r[15] = 0.125f;
  r[16] = 4.15f, r[17] = 2.775f, r[18] = 5.0f, r[19] = 3.225f;
  std::vector<std::int32_t> ints = {0, 0, 2};
  for (std::int32_t w : text_words("R2")) ints.push_back(w);
  draw_default(make_curve({33, 0, 0, ints, r}));
  const auto strokes = recorder.strokes();
  EXPECT_TRUE(has_segment(strokes, 4.15f, 3, 4, 3));  // the stem
  EXPECT_TRUE(has_segment(strokes, 4, 3, 2, 1.5f));  // the leader to the arrow point
  // The centre lies nearer the stem than the arrow point does not: the head
  // is turned and the line carried on to the centre.
  EXPECT_TRUE(has_segment(strokes, 2, 1.5f, 0, 0));
}

TEST_F(RadialStrokes, ALabelsStoredExtentsGrowToWhatIsDrawnAndNeverShrink) {
  DSPSTA.boxes_valid = 0;
  DSPSTA.redraw_all = 0;
  // A label of 27 reals: the tip (0, 0), the knee (1, 1), the end at the
  // text (1.5, 1); its stored extents a small box about the text.
  auto label = [&](float x0, float y0, float x1, float y1) {
    std::vector<float> r(27, 0.0f);
    r[0] = 1.6f, r[1] = 0.9f, r[2] = 0.25f, r[5] = 1, r[6] = 1, r[7] = 1.5f, r[8] = 1;
    r[11] = 1.1f, r[12] = 1, r[13] = 1.5f, r[14] = 0.1f;
    r[16] = x0, r[17] = y0, r[18] = x1, r[19] = y1;
    std::vector<std::int32_t> ints = {2, 0, 2};
    for (std::int32_t w : text_words("AB")) ints.push_back(w);
    return make_curve({34, 0, 0, ints, r});
  };
  const std::int32_t id = label(1.6f, 0.9f, 2.2f, 1.2f);
  draw_default(id);
  eu04(id);
  auto word = [&](std::int32_t k) { return page_real(REAL_KIND, ENTHDR.real_offset + k); };
  // The leader from (1.5, 1) to the tip (0, 0): the extents now reach the
  // tip and keep the text's far corner.
  EXPECT_LE(word(16), 0.0f + 1e-5f);
  EXPECT_LE(word(17), 0.0f + 1e-5f);
  EXPECT_GE(word(18), 2.2f);
  EXPECT_GE(word(19), 1.2f);
  // A stored box larger than everything drawn stays as it is.
  const std::int32_t big = label(-10, -10, 10, 10);
  draw_default(big);
  eu04(big);
  EXPECT_FLOAT_EQ(word(16), -10.0f);
  EXPECT_FLOAT_EQ(word(19), 10.0f);
}

TEST_F(RadialStrokes, ANineWordLabelDrawsItsShoulderThenTheLeaderToTheTip) {
  // The end at the text (2, 1), the knee (1.5, 1), the tip (0, 0).
  std::vector<std::int32_t> ints = {2, 0, 2};
  for (std::int32_t w : text_words("AB")) ints.push_back(w);
  draw_default(make_curve({34, 0, 0, ints, {2.1f, 0.9f, 0.25f, 0, 0, 1.5f, 2, 1, 0}}));
  const auto strokes = recorder.strokes();
  EXPECT_TRUE(has_segment(strokes, 2, 1, 1.5f, 1));
  EXPECT_TRUE(has_segment(strokes, 1.5f, 1, 0, 0));
}

// A label "LBL" as the label builder stores it: origin (5, 2), characters
// 0.25 high, the leader's tail at the start of the text, a gap of 0.1 and a
// stem of 0.15, so the stem runs from the knee (5 - 0.15 - 0.1, 2 + 0.125)
// to (5 - 0.1, 2.125); the tip (3.25, 0.125) lies 1.5 left and 2 below the
// knee, so the leader's direction from the tip is (0.6, 0.8). Arrowheads
// 0.125 long (a / 6 = 0.0208333 to either side of the back).
TEST_F(RadialStrokes, ALabelDrawsItsStemLeaderAndHeadAtThePointsItsWordsGive) {
  struct P {
    float x, y;
    bool lifted;
  };
  struct Case {
    std::int32_t kind;
    std::vector<P> points;
  };
  const std::vector<P> triangle = {{4.9f, 2.125f, true},         {4.75f, 2.125f, false},       {3.25f, 0.125f, false},
                                   {3.3083333f, 0.2375f, false}, {3.3416667f, 0.2125f, false}, {3.25f, 0.125f, false}};
  const std::vector<Case> cases = {
      {ARROW_TRIANGLE, triangle},
      {ARROW_FILLED_TRIANGLE, triangle},
      // The slash: a tick of a / 3 (0.0416667) either way along (d - d⊥) and
      // (d + d⊥) through the tip.
      {ARROW_SLASH,
       {{4.9f, 2.125f, true},
        {4.75f, 2.125f, false},
        {3.25f, 0.125f, false},
        {3.2416667f, 0.1833333f, true},
        {3.2583333f, 0.0666667f, false},
        {3.25f, 0.125f, true}}},
  };
  const std::string text = "LBL";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    recorder.calls.clear();
    controls.clear();
    std::vector<float> r(27, 0.0f);
    r[0] = 5, r[1] = 2, r[2] = 0.25f;
    r[3] = 3.25f, r[4] = 0.125f;
    r[5] = 4.75f, r[6] = 2.125f, r[7] = 4.9f, r[8] = 2.125f;
    r[11] = 1.1f, r[12] = 1, r[13] = 1.5f, r[14] = 0.1f, r[15] = 0.125f;
    r[16] = 1, r[17] = 1, r[18] = -1, r[19] = -1;
    std::vector<std::int32_t> ints = {2, c.kind << 10, static_cast<std::int32_t>(text.size())};
    for (std::int32_t w : text_words(text)) ints.push_back(w);
    draw_default(make_curve({34, 0, 0, ints, r}));
    std::vector<StrokeCall> listed;
    for (const StrokeCall& p : recorder.points())
      if (p.listed) listed.push_back(p);
    ASSERT_GE(listed.size(), c.points.size());
    for (std::size_t k = 0; k < c.points.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_NEAR(listed[k].p[0], c.points[k].x, 1e-5f);
      EXPECT_NEAR(listed[k].p[1], c.points[k].y, 1e-5f);
      if (c.points[k].lifted) {
        EXPECT_EQ(listed[k].pen_down, 0);
      }
    }
    // The arrow's sign is fixed for a label: nothing runs on from the tip
    // to words 8-9, which hold the stem's height and the depth.
    EXPECT_FALSE(has_segment(recorder.strokes(), 3.25f, 0.125f, 2.125f, 0.0f));
    // The text itself: strokes right of the origin at the text's height.
    bool text_drawn = false;
    for (std::size_t k = c.points.size(); k < listed.size(); ++k)
      if (listed[k].p[0] > 5.0f && listed[k].p[1] >= 2.0f - 1e-4f && listed[k].p[1] <= 2.25f + 1e-4f) text_drawn = true;
    EXPECT_TRUE(text_drawn);
  }
}

TEST_F(RadialStrokes, AQuarterArcOfRadiusOneIsNineteenChordsOnTheScreenAndThirtyEightOnADevice) {
  CMDSTA.units_scale = 1.0f;
  // The gap lies beyond the second leg: the text is on the side of the
  // first, and the arc runs whole from the first leg's end (0) to the gap
  // at pi/2.
  const std::int32_t id = angular(1.0f, 1.5707964f, 1.8f);
  draw_angle(id);
  EXPECT_EQ(longest_run_on_circle(1.0f), 19u + 1u);
  recorder.calls.clear();
  use_device(DEVICE_POSTSCRIPT);
  draw_angle(id);
  EXPECT_EQ(longest_run_on_circle(1.0f), 38u + 1u);
}

TEST_F(RadialStrokes, AnAngularDimensionWithoutRadiusDrawsNoArcAndNoPointIsNaN) {
  const std::int32_t id = angular(0.0f, 0.0f, 0.0f);
  draw_angle(id);
  for (const StrokeCall& c : recorder.points()) {
    EXPECT_TRUE(std::isfinite(c.p[0]));
    EXPECT_TRUE(std::isfinite(c.p[1]));
  }
  EXPECT_EQ(longest_run_on_circle(0.0f) > 3u, false);
}

}  // namespace
