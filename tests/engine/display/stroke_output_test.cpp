// The stroke output pipeline: screen clipping, depth clipping, the screen
// colour, device attribute codes and device strokes, and points that are no
// usable numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/display/block_dspscr.h"
#include "engine/display/output_devices.h"
#include "engine/display/stroke_output.h"
#include "engine/exec/block_icntl.h"
#include "engine/store/saved_state.h"

namespace {

// A point as the screen gets it, in pixels. The tests expect draw 0 where a stroke moves to a
// point and 1 where it draws to it.
struct ScreenPoint {
  float x, y;
  std::int32_t draw;
};
// A point as a device gets it. Its coordinates carry no half pixel: entity point (4, 5) arrives as
// (4, 5), where the screen would get (4.5, 5.5). Pen 3 is a move and pen 2 a draw.
struct DeviceStroke {
  float x, y;
  std::int32_t pen;
};

// Records what reaches the screen and the devices.
class Recorder : public StrokeObserver, public OutputDeviceObserver {
 public:
  std::vector<ScreenPoint> screen;
  // One entry for each wide segment, flattened to {ax, ay, bx, by, odd} so that a test can compare
  // it with a plain vector.
  std::vector<std::vector<float>> wide;
  std::vector<std::int32_t> codes;
  std::vector<DeviceStroke> strokes;
  std::vector<std::string> plot_colours;

  void on_screen_point(const float (&p)[2], std::int32_t draw) override { screen.push_back({p[0], p[1], draw}); }
  void on_wide_segment(const float (&a)[2], const float (&b)[2], std::int32_t odd) override {
    wide.push_back({a[0], a[1], b[0], b[1], static_cast<float>(odd)});
  }
  // Only the code is kept. The device and the position sent with it are dropped, so the tests
  // compare plain code lists.
  void on_code(std::int32_t, float, float, std::int32_t code) override { codes.push_back(code); }
  void on_stroke(float x, float y, std::int32_t pen) override { strokes.push_back({x, y, pen}); }
  // Hooked points go into the same list as ordinary strokes, in order of arrival. A test that
  // loops over devices can then check either route with the same expectations.
  void on_hook(const float (&p)[3], std::int32_t pen, std::int32_t) override { strokes.push_back({p[0], p[1], pen}); }
  // The name is four characters without a terminator, so the length is given explicitly. Trailing
  // blanks stay in the recorded text, as in "N8  =1".
  void on_plot_colour(const char (&name)[4], float colour) override {
    plot_colours.push_back(std::string(name, 4) + "=" + std::to_string(static_cast<int>(colour)));
  }
};

using Points = std::vector<std::vector<float>>;

class StrokeOutputTest : public ::testing::Test {
 protected:
  // The engine keeps its state in global blocks, so they are reset before each test. Otherwise a
  // device, weight or clip flag set by one test would change the next.
  void SetUp() override {
    ENTHDR = EnthdrBlock{};
    ENTHDR.colour = 1;
    CMDSTA = CmdstaBlock{};
    DSPSTA = DspstaBlock{};
    VIEWST = ViewstBlock{};
    SYSMOD = SysmodBlock{};
    ICNTL = IcntlBlock{};
    ICNTL.no_display = 1;
    // No test expects colour -1, so a colour check cannot pass on the starting value.
    DSPSCR.screen_colour = -1;
    DSPSCR.screen_width = 0;
    // Target 1 sends strokes to the screen. The device tests set it to 2 before they start an
    // entity.
    CMDSTA.output_target = 1;
    CMDSTA.pass_view = 1;
    VIEWST.active_slot = 1;
    VIEWST.view_count = 1;
    DSPSTA.redraw_all = 1;
    // Pixel = coordinate + 0.5 on both axes; the view box is 0..100.
    const float projection[8] = {1, 0, 0, 0, 0, 1, 0, 0};
    // Two rows of four terms, one for pixel x and one for pixel y. They hold no half pixel; that
    // is added by the code under test. The first row has length 1.
    std::copy(std::begin(projection), std::end(projection), VIEWST.world_to_pixel);
    VIEWST.screen_max[0] = VIEWST.screen_max[1] = 100;
    // The extents start inside out, so the first finite point replaces both the minimum and the
    // maximum.
    for (int k = 0; k < 3; ++k) {
      CMDSTA.extents_min[k] = 1e12f;
      CMDSTA.extents_max[k] = -1e12f;
    }
    // With -1 for both the last colour and the last pen, whatever the first entity needs counts as
    // a change and is sent.
    last_device_colour = -1;
    ADCOM.current_pen = -1;
    // The setter returns the observer that was installed before, which TearDown needs to put back.
    before_stroke_ = set_stroke_observer(&rec_);
    before_device_ = set_output_device_observer(&rec_);
  }
  // rec_ dies with the fixture, so the engine must stop pointing at it here.
  void TearDown() override {
    set_stroke_observer(before_stroke_);
    set_output_device_observer(before_device_);
  }

  // One entity of one stroke through draw_to_point_clipped.
  void stroke(const Points& points, bool listed = false) {
    // Starting an entity also makes the next point a move. Without this call, a second use of the
    // helper would draw a line from the end of the previous stroke.
    begin_entity_output(1, 0);
    for (const std::vector<float>& p : points) {
      // A point given with two numbers lies at depth 0.
      const float q[3] = {p[0], p[1], p.size() > 2 ? p[2] : 0.0f};
      if (listed) {
        draw_to_point_listed(q);
      } else {
        draw_to_point_clipped(q);
      }
    }
  }

  Recorder rec_;

 private:
  StrokeObserver* before_stroke_ = nullptr;
  OutputDeviceObserver* before_device_ = nullptr;
};

// ASSERT_EQ leaves only this helper, not the calling test, but it keeps the loop from indexing
// past a list that is too short. Coordinates may differ by a thousandth of a pixel; the draw flag
// must match exactly.
void expect_points(const std::vector<ScreenPoint>& got, const std::vector<ScreenPoint>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) {
    EXPECT_NEAR(got[k].x, want[k].x, 1e-3) << k;
    EXPECT_NEAR(got[k].y, want[k].y, 1e-3) << k;
    EXPECT_EQ(got[k].draw, want[k].draw) << k;
  }
}

TEST_F(StrokeOutputTest, ThePixelStepFollowsTheProjectionOfEveryEntity) {
  // The length of the projection's first row; the step left by something
  // else between two entities of the same row is put right again.
  const struct {
    float row[3];
    float step;
  } entities[] = {
      {{3, 4, 0}, 5}, {{3, 4, 0}, 5}, {{0, 0, 0}, 0}, {{0, 6, 8}, 10}, {{1, 0, 0}, 1}, {{-3, 0, 4}, 5}, {{3, 4, 0}, 5},
  };
  for (const auto& e : entities) {
    // Only the first three terms of the row are replaced, and these are the ones the length is
    // taken from: {0, 6, 8} gives sqrt(36 + 64) = 10.
    std::copy(std::begin(e.row), std::end(e.row), VIEWST.world_to_pixel);
    // A wrong step is planted each time. The second {3, 4, 0} therefore passes only if the step is
    // written again although the row has not changed.
    VIEWST.pixel_step = 99.0f;
    begin_entity_output(1, 0);
    EXPECT_EQ(VIEWST.pixel_step, e.step) << e.row[0] << " " << e.row[1] << " " << e.row[2];
  }
}

TEST_F(StrokeOutputTest, SegmentsAreClippedToTheViewBox) {
  struct Case {
    const char* what;
    Points points;
    std::vector<ScreenPoint> screen;
  };
  // In the rows with both ends on one side, the second end lies exactly on the edge's line. The
  // stroke from (-10, 50) to (0, 150) meets x = 0 at y = 150, outside the box, so nothing is
  // drawn.
  const Case cases[] = {
      {"inside", {{9.5f, 9.5f}, {19.5f, 29.5f}}, {{10, 10, 0}, {20, 30, 1}}},
      {"on the edges counts as inside", {{-0.5f, -0.5f}, {99.5f, 99.5f}}, {{0, 0, 0}, {100, 100, 1}}},
      // From pixel (-50, 50) to (50, 50): drawn from the crossing x = 0.
      {"entering", {{-50.5f, 49.5f}, {49.5f, 49.5f}}, {{0, 50, 0}, {50, 50, 1}}},
      // From (50, 50) to (150, 50): drawn to the crossing x = 100.
      {"leaving", {{49.5f, 49.5f}, {149.5f, 49.5f}}, {{50, 50, 0}, {100, 50, 1}}},
      // From (-50, 40) to (150, 60): crossings y = 45 at x = 0 and y = 55 at
      // x = 100, moved half a pixel down and up.
      {"passing through", {{-50.5f, 39.5f}, {149.5f, 59.5f}}, {{0, 44.5f, 0}, {100, 55.5f, 1}}},
      // From (50, -50) to (60, 150): crossings x = 52.5 at y = 0 and 57.5 at y = 100.
      {"passing through bottom to top", {{49.5f, -50.5f}, {59.5f, 149.5f}}, {{52, 0, 0}, {58, 100, 1}}},
      {"both ends left of the box", {{-10.5f, 49.5f}, {-0.5f, 149.5f}}, {}},
      {"both ends below the box", {{-50.5f, -10.5f}, {149.5f, -0.5f}}, {}},
      {"beside the box, crossing no edge", {{-50.5f, 119.5f}, {119.5f, 249.5f}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The recorder keeps adding to its list, so each case has to start with an empty one.
    rec_.screen.clear();
    stroke(c.points);
    expect_points(rec_.screen, c.screen);
  }
}

TEST_F(StrokeOutputTest, AStrokeGoesOnFromWhereTheLastSegmentEnded) {
  // Out of the box and back in: the second segment starts at its crossing.
  stroke({{49.5f, 49.5f}, {149.5f, 49.5f}, {49.5f, 79.5f}});
  // Back from (150, 50) to (50, 80): crosses x = 100 at y = 65.
  expect_points(rec_.screen, {{50, 50, 0}, {100, 50, 1}, {100, 65, 0}, {50, 80, 1}});
  EXPECT_EQ(DSPSTA.last_point_inside, 1);
  EXPECT_EQ(DSPSTA.entity_visible, 1);
  // The first visible point stays at the start of the stroke; coming back in at (100, 65) does not
  // replace it.
  EXPECT_EQ(ENTHDR.adcom_first_visible_x, 50);
  EXPECT_EQ(ENTHDR.adcom_first_visible_y, 50);
}

TEST_F(StrokeOutputTest, WideWeightsDrawClippedWideSegments) {
  ENTHDR.weight = 9;
  // The segment runs from pixel (-50, 50) to (50, 50), so the wide segment must start at the
  // crossing x = 0, just as a thin one does.
  stroke({{-50.5f, 49.5f}, {49.5f, 49.5f}});
  ASSERT_EQ(rec_.wide.size(), 1u);
  EXPECT_EQ(rec_.wide[0], (std::vector<float>{0, 50, 50, 50, 1}));  // odd: the current pen
  ENTHDR.weight = 8;
  stroke({{9.5f, 9.5f}, {39.5f, 9.5f}});
  ASSERT_EQ(rec_.wide.size(), 2u);
  EXPECT_EQ(rec_.wide[1], (std::vector<float>{10, 10, 40, 10, 0}));  // even: flat ends
}

TEST_F(StrokeOutputTest, DepthClippingCutsAtTheNearAndFarLimits) {
  CMDSTA.zclip_on = 1;
  CMDSTA.zclip_min = 0.0f;
  CMDSTA.zclip_max = 10.0f;
  // Each limit is widened by 0.0001, so a depth of 10.0001 still counts as inside and 10.0002 does
  // not.
  const float zlo = -0.0001f, zhi = 10.0001f;
  // From depth zlo - 1 to zhi + 1 over x 10 .. 30: the crossings lie at
  // 1/12.0002 and 11.0002/12.0002 of the way.
  const float span = zhi + 1 - (zlo - 1);
  // The stroke starts one unit before the near limit and ends one past the far one. Over a span of
  // 12.0002 that puts the crossings at x = 11.667 and 28.333, before the half pixel is added.
  const float near_x = 10 + 20 * (1 / span), far_x = 10 + 20 * ((zhi - (zlo - 1)) / span);
  struct Case {
    const char* what;
    Points points;
    std::vector<ScreenPoint> screen;
  };
  // A move alone sends nothing here, although it does reach the screen when depth clipping is off.
  // The move comes out only together with a visible part of a segment, and then at the point where
  // that part begins.
  const Case cases[] = {
      {"through both limits",
       {{10, 50, zlo - 1}, {30, 50, zhi + 1}},
       {{near_x + 0.5f, 50.5f, 0}, {far_x + 0.5f, 50.5f, 1}}},
      {"in front of the near limit", {{10, 50, -5}, {30, 50, -3}}, {}},
      {"a move alone", {{10, 50, 5}}, {}},
      {"inside, to far + 0.0001", {{10, 50, 5}, {30, 50, 10.0001f}}, {{10.5f, 50.5f, 0}, {30.5f, 50.5f, 1}}},
      // 10.0002 is beyond: the stroke ends where it crosses the far limit.
      {"inside, to far + 0.0002",
       {{10, 50, 5}, {30, 50, 10.0002f}},
       {{10.5f, 50.5f, 0}, {10 + 20 * ((zhi - 5) / 5.0002f) + 0.5f, 50.5f, 1}}},
      {"from outside in",
       {{10, 50, 20}, {30, 50, 0}},
       {{10 + 20 * ((20 - zhi) / 20) + 0.5f, 50.5f, 0}, {30.5f, 50.5f, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rec_.screen.clear();
    stroke(c.points);
    expect_points(rec_.screen, c.screen);
  }
}

TEST_F(StrokeOutputTest, ListedPointsDrawNothingInADepthClippedView) {
  stroke({{9.5f, 9.5f}, {19.5f, 9.5f}}, true);
  // The same two points do draw while depth clipping is off, so the empty result below comes from
  // the flag alone.
  EXPECT_EQ(rec_.screen.size(), 2u);
  rec_.screen.clear();
  CMDSTA.zclip_on = 1;
  stroke({{9.5f, 9.5f}, {19.5f, 9.5f}}, true);
  EXPECT_TRUE(rec_.screen.empty());
}

TEST_F(StrokeOutputTest, ScreenColourFollowsTheEntityOrTheHighlight) {
  struct Case {
    std::int32_t colour, highlight, screen;
  };
  // Colours 0 and 6 pass unchanged, while 7 and 9 are shifted by nine to 16 and 18. A highlight
  // replaces the entity's colour altogether: mode 1 gives 7 whatever the 9 asked for, and mode 2
  // gives 14.
  const Case cases[] = {{0, 0, 0}, {6, 0, 6}, {7, 0, 16}, {9, 0, 18}, {9, 1, 7}, {3, 2, 14}};
  for (const Case& c : cases) {
    ENTHDR.colour = c.colour;
    SYSMOD.highlight_mode = c.highlight;
    begin_entity_output(1, 0);
    EXPECT_EQ(DSPSCR.screen_colour, c.screen) << c.colour << " " << c.highlight;
  }
}

TEST_F(StrokeOutputTest, DevicesReceiveTheirAttributeCodes) {
  struct Case {
    const char* what;
    // last_pen is put into ADCOM.current_pen before the entity starts; last_pen_after is what must
    // be left there.
    std::int32_t device, colour, weight, pen, last_pen;
    std::vector<std::int32_t> codes;
    std::int32_t last_pen_after;
  };
  // Colour codes are 900 plus the colour, so colour 3 sends 903. Pen weights fit 10 * (weight +
  // 1): weight 0 sends 10 and weight 2 sends 30. Gerber pens 8 and 15 send 800 and 870, ten apart
  // for each pen. Where a decimal weight is used as such, the remembered pen becomes -1, so no
  // later pen weight can be taken for a repeat.
  const Case cases[] = {
      {"PostScript decimal weight", 4, 3, 12, 0, 0, {903, 15}, -1},
      {"PostScript pen weight", 4, 3, 2, 0, 0, {903, 30}, 2},
      {"Interleaf decimal weight is weight 0", 5, 3, 12, 0, 5, {10}, 0},
      {"MIF decimal weight", 7, 3, 12, 0, 0, {15}, -1},
      {"CGM", 9, 5, 2, 0, -1, {905, 30}, 2},
      {"Gerber pen 8", 6, 1, 0, 8, -1, {800}, 8},
      {"Gerber pen 7", 6, 1, 0, 7, -1, {80}, 7},
      {"Gerber pen 15", 6, 1, 0, 15, -1, {870}, 15},
      {"Gerber decimal weight", 6, 1, 8, 3, 3, {}, -1},
      {"bulk data: weight rule only", 8, 1, 3, 0, -1, {}, 3},
      {"plot weights", 0, 1, 2, 0, -1, {30}, 2},
      {"the same weight again sends nothing", 0, 1, 2, 0, 2, {}, 2},
  };
  CMDSTA.output_target = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rec_.codes.clear();
    // The first two rows share colour 3. Without this reset the second would find its colour
    // already sent and 903 would be missing.
    last_device_colour = -1;
    SYSMOD.device = c.device;
    ENTHDR.colour = c.colour;
    // The weight must be set for each row because starting an entity can rewrite it: the Interleaf
    // row turns 12 into 0.
    ENTHDR.weight = c.weight;
    ENTHDR.pen = c.pen;
    ADCOM.current_pen = c.last_pen;
    begin_entity_output(1, 0);
    EXPECT_EQ(rec_.codes, c.codes);
    EXPECT_EQ(ADCOM.current_pen, c.last_pen_after);
    if (c.device == DEVICE_INTERLEAF) {
      EXPECT_EQ(ENTHDR.weight, 0);
    }
  }
}

TEST_F(StrokeOutputTest, PdfPenNumbersAreSentForEveryEntity) {
  CMDSTA.output_target = 2;
  SYSMOD.device = DEVICE_PDF;
  ICNTL.pen_line_widths = 1;
  ENTHDR.colour = 2;
  ENTHDR.weight = 3;
  ENTHDR.pen = 4;
  begin_entity_output(1, 0);
  begin_entity_output(1, 0);
  // The colour goes out once, since it does not change, but the pen number is repeated for the
  // second entity. With pen_line_widths set, the code follows pen 4 and weight 3 sends none of its
  // own.
  EXPECT_EQ(rec_.codes, (std::vector<std::int32_t>{902, 805, 805}));
}

TEST_F(StrokeOutputTest, PenPlottingSendsPenColourNameAndWeight) {
  CMDSTA.output_target = 2;
  SYSMOD.device = DEVICE_PLOT;
  // This switch selects pen plotting. With it unset, the same device sends only a weight code, as
  // the "plot weights" row above shows.
  CMDSTA.sub_item = 1;
  for (int k = 0; k < 16; ++k) {
    // The 23 blanks make every name at least 25 characters long, so copying 24 bytes never reads
    // past its end and fills the whole entry, with no terminator.
    const std::string name = "N" + std::to_string(k + 1) + std::string(23, ' ');
    std::memcpy(SYSMOD.colour_names + 24 * k, name.data(), 24);
  }
  ENTHDR.pen = 2;
  ENTHDR.colour = 1;  // name entry 8
  ENTHDR.weight = 3;
  ADCOM.current_pen = 0;
  begin_entity_output(1, 0);
  EXPECT_EQ(rec_.codes, (std::vector<std::int32_t>{2002, 200}));
  EXPECT_EQ(rec_.plot_colours, (std::vector<std::string>{"N8  =1"}));
  // The same pen, colour and weight again: nothing more.
  begin_entity_output(1, 0);
  EXPECT_EQ(rec_.codes.size(), 2u);
  EXPECT_EQ(rec_.plot_colours.size(), 1u);
}

TEST_F(StrokeOutputTest, DeviceStrokesCarryMoveAndDrawPenCodes) {
  CMDSTA.output_target = 2;
  SYSMOD.device = DEVICE_POSTSCRIPT;
  stroke({{1, 2, 3}, {4, 5, 6}});
  // Lifting the pen within the same entity is enough to turn the next point into a move;
  // begin_entity_output is not called again.
  DSPSTA.pen_down = 0;
  const float q[3] = {7, 8, 9};
  draw_to_point_clipped(q);
  ASSERT_EQ(rec_.strokes.size(), 3u);
  EXPECT_EQ(rec_.strokes[0].pen, 3);
  EXPECT_EQ(rec_.strokes[1].pen, 2);
  EXPECT_EQ(rec_.strokes[1].x, 4);
  EXPECT_EQ(rec_.strokes[1].y, 5);
  EXPECT_EQ(rec_.strokes[2].pen, 3);
}

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

TEST_F(StrokeOutputTest, PointsThatAreNoUsableNumbersNeverReachADevice) {
  CMDSTA.output_target = 2;
  for (std::int32_t device : {DEVICE_POSTSCRIPT, DEVICE_SHADE_COLLECT}) {
    SCOPED_TRACE(device);
    rec_.strokes.clear();
    SYSMOD.device = device;
    // 1e30 is finite but still too large to count as usable, so it is dropped along with NaN and
    // the infinities. Of six points three remain: (1, 2), (3, 4) and (5, 6).
    stroke({{1, 2, 0}, {1e30f, 0, 0}, {NaN, 1, 0}, {INF, -INF, 0}, {3, 4, 0}, {5, 6, 0}});
    ASSERT_EQ(rec_.strokes.size(), 3u);
    EXPECT_EQ(rec_.strokes[0].pen, 3);
    // After the dropped points the stroke starts again with a move.
    EXPECT_EQ(rec_.strokes[1].x, 3);
    EXPECT_EQ(rec_.strokes[1].pen, 3);
    EXPECT_EQ(rec_.strokes[2].pen, 2);
  }
}

TEST_F(StrokeOutputTest, PointsThatAreNoUsableNumbersAreClippedAwayOnTheScreen) {
  // The pass with redraw_all 0 has to come last, because the checks after the loop read the
  // off-screen state it leaves behind.
  for (std::int32_t redraw_all : {1, 0}) {
    SCOPED_TRACE(redraw_all);
    rec_.screen.clear();
    DSPSTA.redraw_all = redraw_all;
    stroke({{9.5f, 9.5f}, {NaN, 5, 0}, {1e30f, 1e30f, 0}, {INF, -INF, 0}, {-INF, NaN, 0}, {NaN, NaN, NaN}});
    expect_points(rec_.screen, {{10, 10, 0}});
  }
  // Incremental drawing noted how far out the points went, clamped to
  // integers; an infinite coordinate times a zero term of the projection is
  // no number and widens nothing.
  EXPECT_EQ(DSPSTA.off_screen, 1);
  EXPECT_EQ(VIEWST.off_screen_box[2], 2000000000);
  EXPECT_EQ(VIEWST.off_screen_box[3], 2000000000);
  // The left side keeps its starting value: 1e30 is clamped to 2000000000, which is not below
  // 25000.
  EXPECT_EQ(VIEWST.off_screen_box[0], 25000);
  // The extents took only the finite points.
  EXPECT_EQ(CMDSTA.extents_min[0], 9.5f);
  // The extents have a looser rule than the devices: 1e30 is finite, so it counts here.
  EXPECT_EQ(CMDSTA.extents_max[0], 1e30f);
}

TEST_F(StrokeOutputTest, ASheetLayoutWithoutAPixelScaleDividesByNothing) {
  CMDSTA.output_target = 2;
  SYSMOD.device = DEVICE_POSTSCRIPT;
  VIEWST.sheet_mode = 1;
  VIEWST.layout_number = 1;
  VIEWST.layout_pixel_scale = 0.0f;
  stroke({{1, 2, 0}, {3, 4, 0}});
  ASSERT_EQ(rec_.strokes.size(), 2u);
  // Both strokes must arrive and stay finite; a division by the zero scale would give an infinite
  // coordinate. Where exactly they land is not checked.
  EXPECT_TRUE(std::isfinite(rec_.strokes[1].x));
}

TEST_F(StrokeOutputTest, IncrementalDrawingWidensTheOffScreenBoxToTheFarthestPixel) {
  DSPSTA.redraw_all = 0;
  // An empty box is inside out, so the first outside pixel sets all four sides.
  const std::int32_t empty[4] = {25000, 25000, -25000, -25000};
  std::copy(std::begin(empty), std::end(empty), VIEWST.off_screen_box);
  stroke({{49.5f, 49.5f}, {139.5f, 59.5f}, {179.5f, 29.5f}});
  EXPECT_EQ(DSPSTA.off_screen, 1);
  // Only the outside pixels (140, 60) and (180, 30) count. The starting point (50, 50) is inside
  // the view, otherwise this side would be 50.
  EXPECT_EQ(VIEWST.off_screen_box[0], 140);
  EXPECT_EQ(VIEWST.off_screen_box[2], 180);
  EXPECT_EQ(VIEWST.off_screen_box[1], 30);
  EXPECT_EQ(VIEWST.off_screen_box[3], 60);
}

}  // namespace
