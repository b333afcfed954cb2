// Line strokes: what a line of each kind sends through the stroke pipeline
// and to the device writers, extents runs and lines off the screen.
#include <gtest/gtest.h>

#include "engine/display/device_codes.h"
#include "engine/display/line_fonts.h"
#include "engine/display/line_strokes.h"
#include "engine/display/output_devices.h"
#include "engine/display/stroke_common.h"
#include "engine/display/stroke_output.h"
#include "engine/store/db_error.h"
#include "engine/store/entity_pages.h"
#include "tests/engine/display/display_fixture.h"

namespace {

class LineStrokes : public DisplayFixture {
 protected:
  // Draws a line entity from (0, 0) to (len, 0) with `font`.
  void draw(float length, std::int32_t font) {
    std::int32_t id = line(0, 0, length, 0);
    load(id);
    ENTHDR.field_26_31 = font;
    draw_line_entity(id);
  }
  std::vector<std::int32_t> codes() const {
    std::vector<std::int32_t> out;
    for (const ControlCall& c : controls) out.push_back(c.code);
    return out;
  }
};

TEST_F(LineStrokes, OnPostScriptAndPdfAShortDashLineIsOneStrokeTheDeviceDashes) {
  for (std::int32_t device : {DEVICE_POSTSCRIPT, DEVICE_PDF}) {
    SCOPED_TRACE(device);
    recorder.calls.clear();
    controls.clear();
    use_device(device);
    // The writer has the entity's colour 0 already, so only the line's own
    // codes follow.
    last_device_colour = 0;
    draw(1.0f, FONT_SHORT_DASH);
    EXPECT_EQ(codes(), (std::vector<std::int32_t>{CODE_GROUP_BEGIN, CODE_GROUP_END}));
    for (const ControlCall& c : controls) EXPECT_EQ(c.device, device);
    const auto strokes = recorder.strokes();
    ASSERT_EQ(strokes.size(), 1u);
    ASSERT_EQ(strokes[0].size(), 2u);
    EXPECT_FLOAT_EQ(strokes[0][0][0], 0.0f);
    EXPECT_FLOAT_EQ(strokes[0][1][0], 1.0f);
  }
}

TEST_F(LineStrokes, OnGerberCgmAndPlottersAShortDashLineIsARowOfDashes) {
  // len 1: five dashes of 0.15 with gaps of 0.0625.
  for (std::int32_t device : {DEVICE_GERBER, DEVICE_CGM, DEVICE_PLOT}) {
    SCOPED_TRACE(device);
    recorder.calls.clear();
    controls.clear();
    use_device(device);
    last_device_colour = 0;  // the writer has the entity's colour already
    draw(1.0f, FONT_SHORT_DASH);
    EXPECT_TRUE(controls.empty());
    const auto strokes = recorder.strokes();
    ASSERT_EQ(strokes.size(), 5u);
    for (std::size_t i = 0; i < strokes.size(); ++i) {
      ASSERT_EQ(strokes[i].size(), 2u);
      EXPECT_NEAR(strokes[i][0][0], 0.2125f * static_cast<float>(i), 1e-5f);
      EXPECT_NEAR(strokes[i][1][0] - strokes[i][0][0], 0.15f, 1e-5f);
    }
  }
}

TEST_F(LineStrokes, DashesCarryThePlotterEndCodes) {
  use_device(DEVICE_PLOT);
  draw(1.0f, FONT_SHORT_DASH);
  std::vector<std::int32_t> seen;
  for (const StrokeCall& c : recorder.points())
    if (c.pen_down == 1) seen.push_back(c.stroke_position);
  EXPECT_EQ(seen, (std::vector<std::int32_t>{1, 3, 3, 3, 2}));
  EXPECT_EQ(ICNTL.stroke_position, 0);
}

TEST_F(LineStrokes, ADeviceLineFlushesAtItsMidpoint) {
  use_device(DEVICE_PLOT);
  std::int32_t id = line(2, 4, 6, 8);
  load(id);
  draw_line_entity(id);
  ASSERT_FALSE(recorder.calls.empty());
  EXPECT_EQ(recorder.calls.front().kind, StrokeCall::Begin);
  const StrokeCall& flush = recorder.calls.back();
  EXPECT_EQ(flush.kind, StrokeCall::Flush);
  EXPECT_EQ(flush.id, id);
  EXPECT_FLOAT_EQ(flush.p[0], 4.0f);
  EXPECT_FLOAT_EQ(flush.p[1], 6.0f);
}

TEST_F(LineStrokes, AnExtentsRunOnlyWidensTheExtents) {
  // As auto max-min leaves both words for its collecting pass.
  DSPSTA.redraw_all = 1;
  DSPSTA.extents_pass = 1;
  DSPSTA.boxes_valid = 1;
  std::int32_t id = line(-2, 3, 5, -1);
  load(id);
  draw_line_entity(id);
  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_FLOAT_EQ(CMDSTA.extents_min[0], -2.0f);
  EXPECT_FLOAT_EQ(CMDSTA.extents_min[1], -1.0f);
  EXPECT_FLOAT_EQ(CMDSTA.extents_max[0], 5.0f);
  EXPECT_FLOAT_EQ(CMDSTA.extents_max[1], 3.0f);
}

TEST_F(LineStrokes, ASolidLineBeyondTheLeftEdgeOnlyMarksTheOffScreenBoxInAnIncrementalPass) {
  // x = -5 and -3 project to pixels -30 and -10, left of the box.
  struct Case {
    std::int32_t boxes_valid;
    std::int32_t clipped;
    std::int32_t box_min_x;
  } cases[] = {{0, 1, -29}, {1, 0, 25000}};  // trunc(-30 + 0.5)
  for (const Case& c : cases) {
    SCOPED_TRACE(c.boxes_valid);
    recorder.calls.clear();
    DSPSTA.boxes_valid = c.boxes_valid;
    DSPSTA.clipped = 0;
    const std::int32_t empty_box[4] = {25000, 25000, -25000, -25000};
    std::copy(empty_box, empty_box + 4, VIEWST.off_screen_box);
    std::int32_t id = line(-5, 1, -3, 2);
    load(id);
    draw_line_entity(id);
    EXPECT_TRUE(recorder.points().empty());
    EXPECT_EQ(DSPSTA.clipped, c.clipped);
    EXPECT_EQ(VIEWST.off_screen_box[0], c.box_min_x);
  }
}

TEST_F(LineStrokes, ALineCrossingTheScreenEdgeGoesThroughThePipeline) {
  std::int32_t id = line(-5, 1, 5, 1);
  load(id);
  draw_line_entity(id);
  const auto strokes = recorder.strokes();
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_FLOAT_EQ(strokes[0][0][0], -5.0f);
  EXPECT_FLOAT_EQ(strokes[0][1][0], 5.0f);
}

TEST_F(LineStrokes, MifGroupsEveryLineOfAFont) {
  use_device(DEVICE_MIF);
  draw(1.0f, FONT_SHORT_DASH);
  EXPECT_EQ(codes(), (std::vector<std::int32_t>{CODE_GROUP_BEGIN, CODE_GROUP_END}));
  EXPECT_EQ(recorder.strokes().size(), 5u);  // MIF gets the software dashes
  controls.clear();
  draw(3.0f, FONT_CENTERLINE);
  EXPECT_EQ(codes(), (std::vector<std::int32_t>{CODE_GROUP_BEGIN, CODE_GROUP_END}));
}

// Both line roads read a line's six reals through one helper: a run that
// reaches past the real page (a damaged data offset) is the store's error 9,
// never a read outside the page.
TEST_F(LineStrokes, ALinesSixRealsAreReadOnlyFromInsideTheRealPage) {
  const std::int32_t capacity = static_cast<std::int32_t>(std::size(adcom_pages.real_page));
  load(line(1, 2, 3, 4));
  struct Case {
    std::int32_t first;  // the line's first real word
    bool raises;
  };
  for (const Case c : {Case{1, false}, Case{capacity - 5, false}, Case{capacity - 4, true}, Case{capacity, true},
                       Case{0, true}, Case{-7, true}}) {
    SCOPED_TRACE(c.first);
    for (std::int32_t k = 0; k < 6; ++k)
      if (c.first + k >= 1 && c.first + k <= capacity) set_page_real(REAL_KIND, c.first + k, 10.0f + k);
    ENTHDR.real_offset = c.first - 2;
    float ends[6] = {};
    const CommandEnd end = run_command([&] { read_line_ends(ends); });
    EXPECT_EQ(end.db_error, c.raises);
    if (c.raises) {
      EXPECT_EQ(end.code, DB_ERROR_PAGE_LOAD);
      continue;
    }
    for (std::int32_t k = 0; k < 6; ++k) EXPECT_EQ(ends[k], 10.0f + k);
  }
}

}  // namespace
