// 2-D string strokes: the blanking decision, closed strings corrected in the
// drawing, the dash generator across vertices, the stored extents box and
// stroked fills on Gerber.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/display/output_devices.h"
#include "engine/display/stroke_routines.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"
#include "output/block_plotst.h"
#include "tests/engine/display/display_fixture.h"
#include "tests/engine/store/journal_requests.h"

namespace {

constexpr float kPi = 3.1415927f;
// The control code under which an aperture selection is recorded; the call's x carries the
// aperture size.
constexpr std::int32_t GERBER_APERTURE = 90;

void expect_point(const std::array<float, 3>& got, float x, float y, float tol = 1e-4f) {
  EXPECT_NEAR(got[0], x, tol);
  EXPECT_NEAR(got[1], y, tol);
}

class StringStrokes : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    // With this at 0 the strings are drawn from their points. The extents test sets it to 1 to
    // have the stored box used instead.
    DSPSTA.boxes_valid = 0;
    saved_plotst_ = PLOTST;
  }
  void TearDown() override {
    PLOTST = saved_plotst_;
    DisplayFixture::TearDown();
  }
  // A 2-D string of the top view with its parameter range, depth 0 and, when
  // asked, a box after the points.
  std::int32_t string(const std::vector<std::array<float, 2>>& pts, std::int32_t subtype = 0,
                      const std::vector<float>& box = {}) {
    // The count is stored twice, as a real in the range and as integer word 0. Three points with a
    // box take 3 + 6 + 4 = 13 reals, so the box starts at word 9.
    const auto n = static_cast<std::int32_t>(pts.size());
    std::vector<float> r = {1, static_cast<float>(n), 0};
    for (const auto& p : pts) r.insert(r.end(), p.begin(), p.end());
    r.insert(r.end(), box.begin(), box.end());
    return make_curve({TYPE_2D_STRING, subtype, 0, {n}, r});
  }
  void draw(std::int32_t id) {
    load(id);
    // The drawing routine takes its id by reference, so it gets a copy and the caller's id cannot
    // change.
    std::int32_t e = id;
    draw_string_2d_entity(e);
  }
  PlotstBlock saved_plotst_{};
};

TEST(StringLayout, PointCountsOutside2To512AreRefused) {
  struct Case {
    std::int32_t points, reals;
    bool valid;
    std::int32_t box;
  } cases[] = {
      {1, 5, false, -1},
      {2, 7, true, -1},
      {2, 11, true, 7},  // a contour's string: two points and its box
      {3, 9, true, -1},
      {3, 13, true, 9},
      {512, 2 * 512 + 3, true, -1},
      {513, 2 * 513 + 3, false, -1},
      {0, 3, false, -1},
      {4, 9, false, -1},  // the reals do not hold 4 points
  };
  // With the range words, n points need 2n + 3 reals, and 4 more for a box: 2 points fit in 7 or
  // 11. Four points need 11, so 9 reals are refused. A box of -1 means that none is stored.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    std::vector<float> r(static_cast<std::size_t>(c.reals), 0.0f);
    r[0] = 1, r[1] = static_cast<float>(c.points);
    const StringLayout l = string_layout(c.points, r.data(), c.reals);
    EXPECT_EQ(l.valid, c.valid);
    // For a refused string only `valid` is checked; the other fields of the layout are not relied
    // on.
    if (!c.valid) continue;
    EXPECT_EQ(l.depth, 2);
    EXPECT_EQ(l.first, 3);
    EXPECT_EQ(l.box, c.box);
  }
  // Without the range words the depth comes first.
  const float bare[7] = {5, 0, 0, 1, 0, 1, 1};
  // Seven reals are one depth word and 3 points of two coordinates, so the points start at word 1.
  const StringLayout l = string_layout(3, bare, 7);
  EXPECT_TRUE(l.valid);
  EXPECT_EQ(l.depth, 0);
  EXPECT_EQ(l.first, 1);
}

TEST_F(StringStrokes, StringsOfTooFewOrTooManyPointsAreBlankedAndNotDrawn) {
  use_device(DEVICE_CGM);
  struct Case {
    std::int32_t claimed;  // integer word 0
    std::size_t points;  // drawn
    bool blanked;
  } cases[] = {{1, 0, true}, {2, 2, false}, {3, 3, false}, {513, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.claimed);
    recorder.calls.clear();
    // The stored string has 3 points in every case; only the count in integer word 0 is changed
    // afterwards. That gives a count of 1 or 513 without building such a string.
    const std::int32_t id = string({{0, 0}, {1, 0}, {1, 1}});
    if (c.claimed != 3) {
      // Loads the entity into ENTHDR so that int_offset points at this string's integers and not
      // at those of another entity.
      eu04(id);
      set_page_int(INT_KIND, ENTHDR.int_offset, c.claimed);
    }
    draw(id);
    EXPECT_EQ(recorder.points().size(), c.points);
    // Reads the header back by id, so the blanking flag must have reached the store and not just
    // the loaded copy.
    eu02(id);
    EXPECT_EQ(ENTHDR.flag_22, c.blanked ? 1 : 0);
  }
}

TEST_F(StringStrokes, AClosedStringIsCorrectedInTheDrawingAndJournalled) {
  use_device(DEVICE_CGM);
  // The last point misses the first by half a unit each way. Its coordinates are reals 3 + 2 * 3 =
  // 9 and 10, the two words that must become 0.
  const std::int32_t id = string({{0, 0}, {4, 0}, {4, 3}, {0.5f, 0.5f}}, 1);
  journal_requests.clear();
  // Building the string may have marked the page already; starting from 0 shows that the drawing
  // itself marks it.
  ADCOM.page_dirty[2] = 0;
  draw(id);
  EXPECT_EQ(ADCOM.page_dirty[2], 1);
  const std::vector<float> r = reals_of(id);
  EXPECT_EQ(r[9], 0.0f);
  EXPECT_EQ(r[10], 0.0f);
  const auto points = recorder.points();
  ASSERT_EQ(points.size(), 4u);
  expect_point(points.back().p, 0, 0);
  ASSERT_EQ(journal_requests.size(), 1u);
  EXPECT_EQ(journal_requests[0].letter, 'T');
  EXPECT_EQ(journal_requests[0].id, id);

  // Drawn again, nothing more is written.
  journal_requests.clear();
  // The first drawing stored the corrected point, so the ends now agree and there is nothing to
  // journal.
  draw(id);
  EXPECT_TRUE(journal_requests.empty());
}

TEST_F(StringStrokes, TheDashPatternRunsOnAcrossVertices) {
  // Dashes of 0.3 and gaps of 0.15 along (0, 0), (1, 0), (1, 1): the third
  // dash turns the corner.
  SYSMOD.dash_lengths[0] = 0.3f;
  ICNTL.windows_host = 1;
  const std::int32_t id = string({{0, 0}, {1, 0}, {1, 1}}, 2);
  // The header fields are set after the load, and the routine is called directly: the draw()
  // helper would load the entity again and lose them.
  load(id);
  ENTHDR.field_26_31 = 1;
  ENTHDR.weight = 1;
  std::int32_t e = id;
  draw_string_2d_entity(e);
  // One dash and gap take 0.45, so dashes start at 0, 0.45, 0.9, 1.35 and 1.8 along a path 2 long.
  // The third uses the last 0.1 of the first side and 0.2 of the second. The fifth is cut off at
  // the end of the string.
  const std::vector<std::vector<std::array<float, 2>>> want = {{{0, 0}, {0.3f, 0}},
                                                               {{0.45f, 0}, {0.75f, 0}},
                                                               {{0.9f, 0}, {1, 0}, {1, 0.2f}},
                                                               {{1, 0.35f}, {1, 0.65f}},
                                                               {{1, 0.8f}, {1, 1}}};
  const auto strokes = recorder.strokes();
  ASSERT_EQ(strokes.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(strokes[i].size(), want[i].size());
    for (std::size_t k = 0; k < want[i].size(); ++k) expect_point(strokes[i][k], want[i][k][0], want[i][k][1]);
  }
}

TEST(StringDashGenerator, TheStateCarriesFromSegmentToSegment) {
  StringDash d;
  std::vector<DashEvent> events;
  const float a[2] = {0, 0}, b[2] = {0.2f, 0}, c[2] = {0.2f, 0.4f};
  // The segment is 0.2 long and the dash 0.3, so the dash stays open, and `covered` carries the
  // 0.2 into the next call.
  d.segment(a, b, 0.3f, events);  // inside the first dash
  ASSERT_EQ(events.size(), 1u);
  EXPECT_TRUE(events[0].drawn);
  EXPECT_NEAR(d.covered, 0.2f, 1e-6f);
  events.clear();
  // The open dash needs 0.1 more and the gap is half a dash, 0.15. The last 0.15 up to y = 0.4
  // starts a new dash, which is what `covered` then holds. Each event gives the end of a stretch,
  // and `drawn` tells whether that stretch is a dash or a gap.
  d.segment(b, c, 0.3f, events);  // dash ends at 0.1, gap to 0.25, dash on
  ASSERT_EQ(events.size(), 3u);
  EXPECT_NEAR(events[0].y, 0.1f, 1e-6f);
  EXPECT_TRUE(events[0].drawn);
  EXPECT_NEAR(events[1].y, 0.25f, 1e-6f);
  EXPECT_FALSE(events[1].drawn);
  EXPECT_TRUE(events[2].drawn);
  EXPECT_NEAR(d.covered, 0.15f, 1e-6f);
  events.clear();
  d.segment(c, c, 0.3f, events);  // a zero-length segment draws nothing
  EXPECT_TRUE(events.empty());
}

TEST_F(StringStrokes, ARecomputedBoxIsWrittenAndAValidBoxGivesTheExtents) {
  use_device(DEVICE_CGM);
  const float e = 1e11f;
  // The box is stored inside out, its low corner far above its high one, so it encloses nothing.
  // The new box takes each limit from whichever point has it: low y 1 from (5, 1), high y 7 from
  // (3, 7).
  const std::int32_t id = string({{1, 2}, {5, 1}, {3, 7}}, 0, {e, e, -e, -e});
  draw(id);
  std::vector<float> r = reals_of(id);
  EXPECT_EQ(std::vector<float>(r.end() - 4, r.end()), (std::vector<float>{1, 1, 5, 7}));

  // An extents run with the box valid: the box alone, whatever the points.
  recorder.calls.clear();
  CMDSTA.output_target = 1;
  DSPSTA.boxes_valid = 1;
  DSPSTA.redraw_all = 1;
  DSPSTA.extents_pass = 1;
  // The points lie near 100 and the box spans 0 to 9, so extents of 0 and 9 can have come only
  // from the box.
  const std::int32_t far = string({{100, 100}, {101, 100}, {102, 101}}, 0, {0, 0, 9, 9});
  draw(far);
  EXPECT_TRUE(recorder.points().empty());
  EXPECT_EQ(CMDSTA.extents_min[0], 0.0f);
  EXPECT_EQ(CMDSTA.extents_min[1], 0.0f);
  EXPECT_EQ(CMDSTA.extents_max[0], 9.0f);
  EXPECT_EQ(CMDSTA.extents_max[1], 9.0f);
}

TEST_F(StringStrokes, AFilledHexagonOnGerberIsHatchedAt45DegreesAtThePenSpacing) {
  use_device(DEVICE_GERBER);
  CONREAL.real_params[0] = 2.0f;  // plot scale
  PLOTST.aperture_width = 0.05f;
  PLOTST.gerber_aperture_size = 0.01f;
  std::vector<std::array<float, 2>> pts;
  for (int k = 0; k <= 6; ++k) {
    // k % 6 makes the seventh point the same floats as the first. The cosine and sine of a rounded
    // full turn could differ slightly and leave the outline open.
    const float a = static_cast<float>(k % 6) * kPi / 3;
    pts.push_back({5 + 2 * std::cos(a), 5 + 2 * std::sin(a)});
  }
  const std::int32_t id = string(pts, 1);
  load(id);
  ENTHDR.field_24_25 = 1;
  std::int32_t e = id;
  draw_string_2d_entity(e);

  const auto strokes = recorder.strokes();
  ASSERT_GT(strokes.size(), 1u);
  EXPECT_EQ(strokes[0].size(), 7u);  // the outline
  // Nine tenths of the aperture, brought to model size by the plot scale: 0.9 * 0.05 / 2 = 0.0225.
  // Measured along x, lines at 45 degrees are then about 0.0318 apart.
  const float pen = 0.9f * 0.05f / 2.0f;
  const float step = pen / std::sin(kPi / 4);  // along x between lines
  std::vector<float> lines;  // y - x of each hatch line
  for (std::size_t i = 1; i < strokes.size(); ++i) {
    const auto& s = strokes[i];
    ASSERT_EQ(s.size(), 2u);
    EXPECT_NEAR(std::fabs(s[1][0] - s[0][0]), std::fabs(s[1][1] - s[0][1]), 1e-4f);  // 45 degrees
    for (const auto& p : s) EXPECT_LE(std::hypot(p[0] - 5, p[1] - 5), 2.0f + 1e-3f);
    // y - x is constant along a 45 degree line, so one number identifies each line and neighbours
    // differ by `step`.
    lines.push_back(s[0][1] - s[0][0]);
  }
  std::sort(lines.begin(), lines.end());
  // Pieces of the same hatch line collapse into one value. The tolerance of 1e-4 is far below the
  // step, so separate lines are not merged.
  lines.erase(std::unique(lines.begin(), lines.end(), [](float a, float b) { return std::fabs(a - b) < 1e-4f; }),
              lines.end());
  ASSERT_GT(lines.size(), 150u);  // the hexagon is 3.46 wide across the lines
  for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_NEAR(lines[i] - lines[i - 1], step, 2e-4f);
  // The fill aperture is selected, then the one selected before.
  std::vector<float> apertures;
  for (const ControlCall& c : controls)
    if (c.code == GERBER_APERTURE) apertures.push_back(c.x);
  EXPECT_EQ(apertures, (std::vector<float>{0.05f, 0.01f}));
}

TEST_F(StringStrokes, FillsNeverDivideByAZeroScale) {
  use_device(DEVICE_PLOT);
  ICNTL.plot_area_fills = 1;
  CONREAL.real_params[0] = 0.0f;
  CMDSTA.drafting_scale_factor = 0.0f;
  PLOTST.fill_pen_width = 0.1f;  // over a scale held at 1e-6: wider than the area
  const std::int32_t id = string({{0, 0}, {4, 0}, {4, 3}, {0, 0}}, 1);
  load(id);
  ENTHDR.field_24_25 = 1;
  std::int32_t e = id;
  draw_string_2d_entity(e);
  // A run that strokes nothing passes as well; the rule is only that no infinite or NaN coordinate
  // reaches the recorder.
  for (const StrokeCall& p : recorder.points()) {
    EXPECT_TRUE(std::isfinite(p.p[0]));
    EXPECT_TRUE(std::isfinite(p.p[1]));
  }
}

TEST(StrokedFills, ATriangleIsStrokedParallelToItsBase) {
  // Base (0, 0)-(4, 0), apex (2, 2): rows at 0.5, 1, 1.5.
  const std::vector<std::array<float, 2>> tri = {{0, 0}, {4, 0}, {2, 2}};
  const auto pts = stroke_small_area(tri, 0, 0.5f);
  ASSERT_EQ(pts.size(), 6u);
  // At height h the sides are at x = h and x = 4 - h, so the row at 0.5 runs from 0.5 to 3.5.
  // Points come in pairs, one pair for each row, and neither the base nor the apex gets a row.
  const float want[6][2] = {{0.5f, 0.5f}, {3.5f, 0.5f}, {1, 1}, {3, 1}, {1.5f, 1.5f}, {2.5f, 1.5f}};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(pts[i][0], want[i][0], 1e-5f);
    EXPECT_NEAR(pts[i][1], want[i][1], 1e-5f);
  }
  EXPECT_TRUE(stroke_small_area({{0, 0}, {4, 0}, {8, 0}}, 0, 0.5f).empty());  // flat: nothing
  // A spacing of 0 would never move on to another row, so it must give an empty result.
  EXPECT_TRUE(stroke_small_area(tri, 0, 0.0f).empty());
}

TEST(StrokedFills, HatchLinesPairTheirCrossingsAndSkipAVertexTheyOnlyTouch) {
  // A diamond whose left and right corners lie on hatch lines.
  const std::vector<std::array<float, 2>> diamond = {{0, 0}, {1, -1}, {2, 0}, {1, 1}, {0, 0}};
  // Hatch lines are filled between pairs of crossings. A corner that is only touched must not
  // count as one crossing, or the pairs after it would shift and fill the wrong side.
  for (const HatchSegment& h : hatch_outline(diamond, 0.1f, 1.0f)) {
    EXPECT_NEAR(h.x2 - h.x1, h.y2 - h.y1, 1e-5f);
    for (const float x : {h.x1, h.x2}) EXPECT_GE(x, -1e-5f);
  }
  EXPECT_TRUE(hatch_outline(diamond, 0.0f, 1.0f).empty());
  // NaN needs a case of its own, because every ordered comparison with it is false and a plain
  // "not above zero" test written as <= 0 would let it pass.
  EXPECT_TRUE(hatch_outline(diamond, std::nanf(""), 1.0f).empty());
}

}  // namespace
