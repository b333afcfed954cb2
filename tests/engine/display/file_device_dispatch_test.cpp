// Plot and file strokes on their way to the device writers: repeats, the
// plot window, scaling, wide lines and the plotter's duplicate lines.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/display/output_devices.h"
#include "engine/exec/block_icntl.h"
#include "engine/store/saved_state.h"
#include "platform/units/units.h"
#include "tests/engine/display/display_fixture.h"

namespace {

// One call as a device writer received it, with the position already in device units. Code 3 is a
// move and 2 a draw; with code 90 x carries an aperture width instead of a position.
struct Written {
  std::int32_t device;
  float x, y;
  std::int32_t code;
};

// Stands in the path of the device writers and keeps their calls in order. It gets x and y by
// reference, so it can also answer a call by changing them.
class WriterRecorder : public OutputDeviceObserver {
 public:
  std::vector<Written> calls;
  float aperture_given = -1.0f;  // > 0: the Gerber writer's answer to code 90
  void on_write(std::int32_t device, float& x, float& y, std::int32_t code) override {
    // The answer is put in before the call is stored, so the expected lists hold the width given
    // (0.05), not the one asked for (0.04).
    if (code == 90 && aperture_given > 0.0f) x = aperture_given;
    calls.push_back({device, x, y, code});
  }
};

// Puts the shared blocks into a known state, feeds pen strokes to draw_to_output_device and
// compares what comes out at the writers. Header and pen blocks are saved because the tests
// overwrite them.
class FileDeviceDispatch : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    saved_enthdr_ = ENTHDR;
    saved_adcom_ = ADCOM;
    before_ = set_output_device_observer(&writes_);
    ENTHDR = EnthdrBlock{};
    ENTHDR.entity_type = 2;
    SYSMOD.colour = 0;
    SYSMOD.weight = 0;
    ADCOM.current_pen = 0;
    CMDSTA.units_scale = 1.0f;
    // Plot scale 1 without offsets; the window (0, 0)-(10, 10) as its
    // closed outline lower-left, upper-left, upper-right, lower-right.
    CONREAL.real_params[0] = 1.0f;
    const float outline[10] = {0, 0, 0, 10, 10, 10, 10, 0, 0, 0};
    std::copy(outline, outline + 10, &CONREAL.real_params[29]);
    CMDSTA.window_clip_state = 1;
    force_repeat_points = 0;
    wide_line_ends = 0;
    device(DEVICE_PLOT);
    // Comes last, once device, scale and window are set, so that a test's first stroke does not
    // continue from an earlier one. The recorder is already installed here, and the expected lists
    // rely on the reset writing nothing.
    draw_to_output_device(0, 0, PEN_RESET);
  }
  void TearDown() override {
    (void)units::close_unit(43, true);
    // The recorder is a member of this fixture, so it must be taken out before the fixture is
    // destroyed.
    set_output_device_observer(before_);
    ENTHDR = saved_enthdr_;
    ADCOM = saved_adcom_;
    DisplayFixture::TearDown();
  }
  void device(std::int32_t d) { SYSMOD.device = d; }
  void move(float x, float y) { draw_to_output_device(x, y, PEN_MOVE); }
  void draw(float x, float y) { draw_to_output_device(x, y, PEN_DRAW); }
  // The tests with remove_duplicate_lines on call this before their first stroke; the lines
  // remembered for comparison are counted on this unit.
  void open_duplicate_file() {
    units::OpenSpec spec;
    spec.status = units::Status::Scratch;
    spec.form = units::Form::Unformatted;
    ASSERT_EQ(units::open_unit(43, spec), 0);
  }
  // Counts by rewinding and reading records of four floats until a read fails. This moves the
  // unit's position, so call it after the last stroke.
  std::int32_t duplicate_records() {
    EXPECT_EQ(units::rewind_unit(43), 0);
    std::int32_t n = 0;
    float r[4];
    while (units::read_record(43, r, sizeof r) == 0) ++n;
    return n;
  }
  // The sizes are asserted first, so the loop cannot index past the recorded calls. Device and
  // code must match exactly, coordinates within 1e-5.
  void expect_writes(const std::vector<Written>& want) {
    ASSERT_EQ(writes_.calls.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(writes_.calls[k].device, want[k].device);
      EXPECT_NEAR(writes_.calls[k].x, want[k].x, 1e-5f);
      EXPECT_NEAR(writes_.calls[k].y, want[k].y, 1e-5f);
      EXPECT_EQ(writes_.calls[k].code, want[k].code);
    }
  }

  WriterRecorder writes_;

 private:
  OutputDeviceObserver* before_ = nullptr;
  EnthdrBlock saved_enthdr_{};
  AdcomBlock saved_adcom_{};
};

TEST_F(FileDeviceDispatch, ARepeatedDrawReachesThePlotterOnce) {
  move(1, 1);
  draw(2, 2);
  draw(2, 2);
  expect_writes({{0, 1, 1, 3}, {0, 2, 2, 2}});
}

TEST_F(FileDeviceDispatch, AMoveToThePointJustReachedStillReachesPostScript) {
  // The plotter drops such a move, as the backwards line test below shows; device 4 must still get
  // it.
  device(DEVICE_POSTSCRIPT);
  move(1, 1);
  draw(2, 2);
  move(2, 2);
  expect_writes({{4, 1, 1, 3}, {4, 2, 2, 2}, {4, 2, 2, 3}});
}

TEST_F(FileDeviceDispatch, ForcedRepeatsAndAnotherColourAreSentAgain) {
  move(1, 1);
  draw(2, 2);
  force_repeat_points = 1;
  draw(2, 2);
  force_repeat_points = 0;
  // The force flag is off again, so the changed colour alone makes the next repeat go out.
  ENTHDR.colour = 3;  // no longer the colour seen
  draw(2, 2);
  expect_writes({{0, 1, 1, 3}, {0, 2, 2, 2}, {0, 2, 2, 2}, {0, 2, 2, 2}});
}

// Scale 2 with offsets 1 and -1: (3, 4) becomes (7, 7) and (5, 0.5) becomes (11, 0). The window is
// widened to 100 because 11 would lie beyond the fixture's edge at 10.
TEST_F(FileDeviceDispatch, PointsAreScaledAndMovedToDeviceUnits) {
  CONREAL.real_params[0] = 2.0f;
  CONREAL.real_params[1] = 1.0f;
  CONREAL.real_params[2] = -1.0f;
  const float outline[10] = {0, 0, 0, 100, 100, 100, 100, 0, 0, 0};
  std::copy(outline, outline + 10, &CONREAL.real_params[29]);
  device(DEVICE_CGM);
  move(3, 4);
  draw(5, 0.5f);
  expect_writes({{9, 7, 7, 3}, {9, 11, 0, 2}});
}

// Crossings are worked out on the stroke itself: from (15, 5) to (5, 6) x = 10 is reached half
// way, at y = 5.5. The last case passes x = 0 at about y = 14.5, above the window, so it misses
// although neither edge alone rules it out.
TEST_F(FileDeviceDispatch, StrokesAreClippedAtThePlotWindow) {
  struct Case {
    const char* name;
    std::vector<std::array<float, 3>> points;  // x, y, pen code
    std::vector<Written> want;
  };
  const Case cases[] = {
      {"inside to outside ends at the edge", {{5, 5, 3}, {15, 5, 2}}, {{0, 5, 5, 3}, {0, 10, 5, 2}}},
      {"back inside starts with a move to the crossing",
       {{5, 5, 3}, {15, 5, 2}, {5, 6, 2}},
       {{0, 5, 5, 3}, {0, 10, 5, 2}, {0, 10, 5.5f, 3}, {0, 5, 6, 2}}},
      {"across the window from outside", {{-5, 5, 3}, {15, 5, 2}}, {{0, 0, 5, 3}, {0, 10, 5, 2}}},
      {"both beyond one edge send nothing", {{-5, 5, 3}, {-1, 20, 2}}, {}},
      {"outside missing the window sends nothing", {{-5, 8, 3}, {8, 25, 2}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writes_.calls.clear();
    // Each case starts afresh, or its first point would be joined to the last point of the case
    // before.
    draw_to_output_device(0, 0, PEN_RESET);
    CMDSTA.window_clip_state = 1;
    for (const auto& p : c.points) draw_to_output_device(p[0], p[1], static_cast<std::int32_t>(p[2]));
    expect_writes(c.want);
  }
}

TEST_F(FileDeviceDispatch, ALinePlottedTwiceInOneDirectionIsPlottedOnce) {
  open_duplicate_file();
  ICNTL.remove_duplicate_lines = 1;
  move(1, 1);
  draw(4, 2);
  // Neither this move nor the draw after it is sent: the move is dropped along with the duplicate
  // line.
  move(1, 1);
  draw(4, 2);
  expect_writes({{0, 1, 1, 3}, {0, 4, 2, 2}});
  EXPECT_EQ(duplicate_records(), 1);
}

// The order of the ends counts in the comparison, so the reversed line is new and gets its own
// record.
TEST_F(FileDeviceDispatch, ALinePlottedBackwardsIsPlottedAgain) {
  open_duplicate_file();
  ICNTL.remove_duplicate_lines = 1;
  move(1, 1);
  draw(4, 2);
  move(4, 2);
  draw(1, 1);
  // The pen already stands at (4, 2): no move is sent before the draw back.
  expect_writes({{0, 1, 1, 3}, {0, 4, 2, 2}, {0, 1, 1, 2}});
  EXPECT_EQ(duplicate_records(), 2);
}

TEST_F(FileDeviceDispatch, OnlyPlainLinesAreCheckedForDuplicates) {
  open_duplicate_file();
  ICNTL.remove_duplicate_lines = 1;
  ENTHDR.field_26_31 = 1;  // a dashed line is always plotted
  move(1, 1);
  draw(4, 2);
  move(1, 1);
  draw(4, 2);
  EXPECT_EQ(writes_.calls.size(), 4u);
  EXPECT_EQ(duplicate_records(), 0);
}

// Weight 8 and 9 take decimal weight entry 1: 0.04 wide with a 0.01 pen.
class WideLines : public FileDeviceDispatch {
 protected:
  void SetUp() override {
    FileDeviceDispatch::SetUp();
    SYSMOD.decimal_weights[0] = 0.04f;
    output_pen_widths[0] = 0.01f;
  }
  // Both widths are globals outside the saved blocks, so they are set back to zero here for later
  // tests.
  void TearDown() override {
    output_pen_widths[0] = 0.0f;
    gerber_fill_aperture = 0.0f;
    FileDeviceDispatch::TearDown();
  }
};

// The first write is the caller's own move; the passes then begin with a move of their own. After
// that the pen stays down, stepping to the next pass at the end it has just reached.
TEST_F(WideLines, FourPenWidthsGiveFourPassesZigZagWithFlatEnds) {
  ENTHDR.weight = 8;
  move(0, 1);
  draw(1, 1);
  // Passes 0.01 apart from 0.015 above the centre line to 0.015 below.
  expect_writes({{0, 0, 1, 3},
                 {0, 0, 1.015f, 3},
                 {0, 1, 1.015f, 2},
                 {0, 1, 1.005f, 2},
                 {0, 0, 1.005f, 2},
                 {0, 0, 0.995f, 2},
                 {0, 1, 0.995f, 2},
                 {0, 1, 0.985f, 2},
                 {0, 0, 0.985f, 2}});
  EXPECT_EQ(ADCOM.current_pen, -1);
}

// The outer passes reach out less than the inner ones, so together they follow a half circle of
// radius 0.02, half the line's width, around each end.
TEST_F(WideLines, AnOddWeightRoundsTheEnds) {
  ENTHDR.weight = 9;
  move(0, 1);
  draw(1, 1);
  // Extension sqrt(0.02^2 - d^2) - 0.01/3: d = 0.015 gives 0.0098954,
  // d = 0.005 gives 0.0160316.
  const float outer = 0.0098954f, inner = 0.0160316f;
  expect_writes({{0, 0, 1, 3},
                 {0, -outer, 1.015f, 3},
                 {0, 1 + outer, 1.015f, 2},
                 {0, 1 + inner, 1.005f, 2},
                 {0, -inner, 1.005f, 2},
                 {0, -inner, 0.995f, 2},
                 {0, 1 + inner, 0.995f, 2},
                 {0, 1 + outer, 0.985f, 2},
                 {0, -outer, 0.985f, 2}});
}

// 0.04 / 0.04 leaves a single pass at offset 0. Its starting move falls on the caller's move,
// hence the same point twice.
TEST_F(WideLines, APenAsWideAsTheLineDrawsOneStroke) {
  output_pen_widths[0] = 0.04f;
  ENTHDR.weight = 8;
  move(0, 1);
  draw(1, 1);
  expect_writes({{0, 0, 1, 3}, {0, 0, 1, 3}, {0, 1, 1, 2}});
}

TEST_F(WideLines, FlatEndsCanBeAskedForAtEitherEnd) {
  // One pass on the centre line (pen as wide as the line): its extension
  // is 0.02 - 0.04/3.
  const float e = 0.02f - 0.04f / 3.0f;
  struct Case {
    std::int32_t ends;
    float start, end;
  };
  // Value 1 flattens the far end, 2 the near end and 3 both; a flat end gets no extension.
  const Case cases[] = {{0, -e, 1 + e}, {1, -e, 1}, {2, 0, 1 + e}, {3, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ends);
    const auto points = wide_line_passes({0, 0}, {1, 0}, 0.04f, 0.04f, true, c.ends);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].x, c.start, 1e-6f);
    EXPECT_NEAR(points[1].x, c.end, 1e-6f);
  }
}

TEST_F(WideLines, AZeroLengthOrPenlessLineNeverLoops) {
  EXPECT_TRUE(wide_line_passes({1, 1}, {1, 1}, 0.04f, 0.01f, false, 0).empty());
  // No pen width: one pass on the centre line.
  EXPECT_EQ(wide_line_passes({0, 0}, {1, 0}, 0.04f, 0.0f, false, 0).size(), 2u);
  // A line a million pens wide is cut to a bounded number of passes.
  EXPECT_LE(wide_line_passes({0, 0}, {1, 0}, 1000.0f, 0.001f, false, 0).size(), 2000u);
}

// The aperture asked for is as wide as the line, so after the code 90 call the plain move and draw
// suffice.
TEST_F(WideLines, GerberSelectsTheApertureOfAnOddWeightAndStrokesOnce) {
  device(DEVICE_GERBER);
  ENTHDR.weight = 9;
  move(0, 1);
  draw(1, 1);
  expect_writes({{6, 0.04f, 0, 90}, {6, 0, 1, 3}, {6, 1, 1, 2}});
  EXPECT_EQ(ADCOM.current_pen, -1);
}

TEST_F(WideLines, GerberFillsWhenTheApertureDiffers) {
  device(DEVICE_GERBER);
  gerber_fill_aperture = 0.02f;
  writes_.aperture_given = 0.05f;  // the writer has no 0.04 aperture
  ENTHDR.weight = 9;
  move(0, 1);
  draw(1, 1);
  // Two passes of the 0.02 aperture, 0.02 apart, rounded by
  // sqrt(0.02^2 - 0.01^2) - 0.02/3.
  const float e = std::sqrt(0.0004f - 0.0001f) - 0.02f / 3.0f;
  expect_writes({{6, 0.05f, 0, 90},
                 {6, 0, 1, 3},
                 {6, -e, 1.01f, 3},
                 {6, 1 + e, 1.01f, 2},
                 {6, 1 + e, 0.99f, 2},
                 {6, -e, 0.99f, 2}});
}

// Even with a matching aperture an even weight goes through the passes: 0.04 / 0.04 gives one flat
// pass, seen by its second move, which the odd weight above does not have.
TEST_F(WideLines, GerberUsesTheFillApertureForEvenWeights) {
  device(DEVICE_GERBER);
  gerber_fill_aperture = 0.04f;
  ENTHDR.weight = 8;
  move(0, 1);
  draw(1, 1);
  expect_writes({{6, 0.04f, 0, 90}, {6, 0, 1, 3}, {6, 0, 1, 3}, {6, 1, 1, 2}});
}

}  // namespace
