// The digitizer tablet: its replies, buttons, scale and corners, its start-up
// bytes per model and its readings, over a pseudo-terminal.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/display/block_dspscr.h"
#include "engine/prompt/block_digsta.h"
#include "engine/prompt/digitizer_setup.h"
#include "engine/prompt/tablet_source.h"
#include "engine/store/saved_state.h"
#include "engine/window/block_evtrec.h"
#include "tests/shell/graphics/device_fixture.h"
#include "tests/shell/graphics/pseudo_terminal.h"
#include "tests/support/run_program.h"
#include "tests/support/scoped_env.h"

using namespace std::string_literals;

namespace {

// ---- Decisions ----

TEST(TabletDecisions, RepliesGiveTheButtonAndThePuckInInches) {
  struct Case {
    std::string reply;
    bool valid;
    char button;
    float x, y;
  } cases[] = {
      {"0,12345,06789", true, '0', 12.345f, 6.789f},
      {"U,00000,00500\r", true, 'U', 0.0f, 0.5f},
      {"A 12.50 3.25", true, 'A', 12.5f, 3.25f},
      {"7,-0100,00200", true, '7', -0.1f, 0.2f},
      {"", false, 0, 0, 0},
      {"0,12345", false, 0, 0, 0},  // no y
      {"0;12345;06789", false, 0, 0, 0},  // no separator
      {"0,12a45,06789", false, 0, 0, 0},  // not a number
      {"0,1.2.3,06789", false, 0, 0, 0},
      {"0,+,06789", false, 0, 0, 0},
      {",,12345,06789", false, 0, 0, 0},
      {"\x01,12345,06789", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    const auto r = decode_tablet_reply(c.reply);
    ASSERT_EQ(r.has_value(), c.valid);
    if (!c.valid) continue;
    EXPECT_EQ(r->button, c.button);
    EXPECT_FLOAT_EQ(r->x, c.x);
    EXPECT_FLOAT_EQ(r->y, c.y);
  }
}

TEST(TabletDecisions, PuckButtonsGiveTheirKeysPerModel) {
  struct Case {
    char button;
    std::int32_t equipment;
    std::int32_t key;
  } cases[] = {
      {'0', 1, 'c'},  {'1', 0, '['}, {'2', 1, 6},   {'3', 1, ']'}, {'4', 1, 'I'},  {'5', 1, 9},
      {'6', 1, 'G'},  {'7', 1, 'b'}, {'8', 1, 4},   {'9', 1, 'R'}, {'A', 0, 'Z'},  {'B', 1, 'P'},
      {'C', 2, 'L'},  {'D', 1, 'A'}, {'E', 1, 'T'}, {'F', 1, 'D'}, {':', -1, 'Z'}, {'?', -1, 'D'},
      {'0', -1, 'c'}, {'A', -1, -1}, {':', 1, -1},  {'U', 1, -1},  {'G', 1, -1},   {'A', 3, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.button) + " model " + std::to_string(c.equipment));
    EXPECT_EQ(tablet_button_key(c.button, c.equipment), c.key);
  }
}

TEST(TabletDecisions, FixedScaleBySize) {
  float fx = 0, fy = 0;
  // Size 1 puts the middle of a 12 x 12 tablet in the middle of the window.
  ASSERT_TRUE(tablet_scale_factors(1, fx, fy));
  EXPECT_FLOAT_EQ(1200 * 6.0f * fx, 600.0f);
  EXPECT_FLOAT_EQ(800 * 6.0f * fy, 400.0f);
  ASSERT_TRUE(tablet_scale_factors(-4, fx, fy));  // a negative size forces the scale, same factors
  EXPECT_FLOAT_EQ(fx, 1.0f / 36);
  EXPECT_FLOAT_EQ(fy, 1.0f / 24);
  ASSERT_TRUE(tablet_scale_factors(6, fx, fy));
  EXPECT_FLOAT_EQ(fx, 1.0f / 60);
  EXPECT_FLOAT_EQ(fy, 1.0f / 48);
  EXPECT_FALSE(tablet_scale_factors(0, fx, fy));
  EXPECT_FALSE(tablet_scale_factors(7, fx, fy));
  EXPECT_FALSE(tablet_scale_factors(-7, fx, fy));
}

TEST(TabletDecisions, ReadingsAreCorrectedIntoTheLocalSystem) {
  // P1 (1, 1), P2 (11, 1), P3 (11, 6): a 10 x 5 area, origin (100, 200),
  // 50 x 25 units across it.
  const float corners[6] = {1, 1, 11, 1, 11, 6};
  const float local[4] = {100, 200, 50, 25};
  struct Case {
    float reading[2];
    float x, y;
  } cases[] = {
      {{6, 3.5f}, 125.0f, 212.5f},  // the middle
      {{1, 1}, 100.0f, 200.0f},  // the origin corner
      {{0, 0}, 95.0f, 195.0f},  // left of P1 and below P2 count back
      {{11, 6}, 150.0f, 225.0f},
  };
  for (const Case& c : cases) {
    float out[2];
    correct_tablet_point(corners, local, c.reading, out);
    EXPECT_NEAR(out[0], c.x, 1e-4);
    EXPECT_NEAR(out[1], c.y, 1e-4);
  }
  // Corners that coincide give no scale and no division.
  const float same[6] = {1, 1, 1, 1, 1, 1};
  float out[2];
  correct_tablet_point(same, local, cases[0].reading, out);
  EXPECT_FLOAT_EQ(out[0], 100.0f);
  EXPECT_FLOAT_EQ(out[1], 200.0f);
}

TEST(TabletDecisions, CornersMustRunLowerLeftLowerRightUpperRight) {
  struct Case {
    float corners[6];
    bool ok;
  } cases[] = {
      {{1, 1, 11, 1, 11, 6}, true},  {{1, 1, 11, 2, 10, 8}, true},  // a tablet laid askew
      {{11, 1, 1, 1, 11, 6}, false},  // P2 left of P1
      {{1, 1, 11, 1, 11, 1}, false},  // P3 not above P2
      {{1, 6, 11, 1, 11, 5}, false},  // P3 not above P1
      {{1, 1, 11, 1, 0, 6}, false},  // P3 left of P1
      {{1, 1, 1, 1, 1, 1}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(corners_in_order(c.corners), c.ok);
  const float askew[6] = {1, 1, 11, 3, 10, 8};
  float lines[4];
  corner_lines(askew, lines);
  EXPECT_FLOAT_EQ(lines[0], 0.2f);  // bottom edge y = 0.2 x + 0.8
  EXPECT_FLOAT_EQ(lines[1], 0.8f);
  EXPECT_FLOAT_EQ(lines[2], -0.2f);  // right edge x = -0.2 y + 11.6
  EXPECT_FLOAT_EQ(lines[3], 11.6f);
}

// ---- The start-up, on a pseudo-terminal ----

class TabletStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ensure_application();
    DIGSTA = DigstaBlock{};
    DSPSCR = DspscrBlock{};
    drawing_board_flag = 0;
    ASSERT_FALSE(pty_.name.empty());
  }
  void TearDown() override { drawing_board_flag = 0; }

  // The bytes the start-up of `equipment` sends over a port named `name`.
  std::string start(std::int32_t equipment, const std::string& name) {
    DIGSTA.equipment = equipment;
    std::int32_t status = -1;
    open_digitizer_port(name, 0, status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(start_digitizer_tablet(name));
    return pty_.sent();
  }

  PseudoTerminal pty_;
  BoxRecorder boxes_;
};

const std::string ESC = "\x1b";
const std::string STATUS = "?   \r";
const std::string SERIES_2500_AFTER_RESET = ESC + "%^6\r" + ESC + "%R \r" + ESC + "%Q?\r" + ESC + "%W20   \r" + ESC +
                                            "%L0\r" + ESC + "%E0\r" + ESC + "%JR1000,3  \r" + ESC + "%JLL   \r" + ESC +
                                            "%K0\r" + ESC + "%N0\r" + ESC + "%Z0\r" + STATUS + ESC + "%Z1\r";

TEST_F(TabletStartupTest, TheFirstModelGetsItsResetsAndNoZeroModeAtTheEnd) {
  EXPECT_EQ(start(0, pty_.name), "\0\r2\r2A2ljKR\r"s + ESC + "%^6\r" + STATUS);
  EXPECT_EQ(DSPSCR.tablet_no_device, 0);
  EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(TabletStartupTest, TheSecondModelGetsItsWholeStartUp) {
  EXPECT_EQ(start(1, pty_.name), ESC + "%VR\r" + SERIES_2500_AFTER_RESET);
}

TEST_F(TabletStartupTest, TheDrawingBoardLeavesOutOnlyTheFirstCommand) {
  drawing_board_flag = 1;
  EXPECT_EQ(start(1, pty_.name), SERIES_2500_AFTER_RESET);
}

TEST_F(TabletStartupTest, TheSketchTabletGetsNoStatusRequest) {
  EXPECT_EQ(start(3, pty_.name), "\0za"s + ESC + "l" + ESC + "D" + ESC + "%Z1\r");
}

TEST_F(TabletStartupTest, APortThatIsNoDeviceGetsNoDeviceCommands) {
  const testsupport::TempDir box;
  // Named from the test's folder: the port setting's 64 characters hold it
  // however long TMPDIR is.
  const testsupport::ScopedCurrentFolder here(box.path());
  const std::string link = "./tablet";
  std::filesystem::create_symlink(pty_.name, link);
  EXPECT_EQ(start(0, link), ESC + "%^6\r" + STATUS);
  EXPECT_EQ(DSPSCR.tablet_no_device, 1);
}

TEST_F(TabletStartupTest, APortThatRefusesItsSettingsIsReported) {
  close_digitizer_port();
  DIGSTA.equipment = 1;
  EXPECT_FALSE(start_digitizer_tablet("/dev/ttyS63"));
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(boxes_.boxes[0].text, "Unable to set digitizer port");
}

// ---- Readings, on a pseudo-terminal ----

class TabletReadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ensure_application();
    DIGSTA = DigstaBlock{};
    EVTREC = EvtrecBlock{};
    kept_viewst_ = VIEWST;
    VIEWST = ViewstBlock{};
    VIEWST.window_width = 1200;
    VIEWST.window_height = 800;
    DIGSTA.equipment = 1;
    DIGSTA.size = 1;
    DIGSTA.purpose = 1;  // the fixed scale
    DIGSTA.input_on = 1;
    reset_tablet_source();
    ASSERT_FALSE(pty_.name.empty());
    std::int32_t status = -1;
    open_digitizer_port(pty_.name, 0, status);
    ASSERT_EQ(status, 0);
  }
  void TearDown() override {
    close_digitizer_port();
    reset_tablet_source();
    DIGSTA = DigstaBlock{};
    VIEWST = kept_viewst_;
  }

  // One poll in place of a pointer move, with the tablet answering `reply`
  // (nothing: no answer).
  bool poll(const std::string& reply) {
    (void)pty_.sent();
    if (!reply.empty()) {
      EXPECT_TRUE(pty_.answer(reply));
    }
    EVTREC.code = 0x7F01;
    const bool got = poll_tablet();
    EXPECT_EQ(pty_.sent(), STATUS);  // every poll asks for a reading
    return got;
  }

  PseudoTerminal pty_;
  ViewstBlock kept_viewst_{};
};

TEST_F(TabletReadingTest, AButtonGivesItsKeyAtThePuckOnce) {
  ASSERT_TRUE(poll("0,06000,06000"));
  EXPECT_EQ(EVTREC.code, 'c');
  EXPECT_EQ(EVTREC.x, 600);
  EXPECT_EQ(EVTREC.y, 800 - 400);
  EXPECT_EQ(DIGSTA.tablet_moved, 1);
  EXPECT_EQ(tablet_point_valid, 1);
  EXPECT_FLOAT_EQ(DIGSTA.position[0], 6.0f);
  // Held down, the same button gives nothing more.
  EXPECT_FALSE(poll("0,06000,06000"));
  EXPECT_FALSE(poll("0,07000,06000"));
  // Let go and moved: a move without a key.
  ASSERT_TRUE(poll("U,03000,06000"));
  EXPECT_EQ(EVTREC.code, 0x7F01);
  EXPECT_EQ(EVTREC.x, 300);
  EXPECT_EQ(DIGSTA.tablet_moved, 0);
  // Pressed again: the key again.
  ASSERT_TRUE(poll("0,03000,06000"));
  EXPECT_EQ(EVTREC.code, 'c');
}

TEST_F(TabletReadingTest, APuckThatDidNotMoveGivesNothing) {
  ASSERT_TRUE(poll("U,06000,06000"));
  EXPECT_FALSE(poll("U,06001,06002"));
  EXPECT_TRUE(poll("U,06001,06010"));
  // The first model looks at x only.
  DIGSTA.equipment = 0;
  EXPECT_FALSE(poll("U,06002,09000"));
  EXPECT_TRUE(poll("U,06010,09000"));
}

TEST_F(TabletReadingTest, ATabletThatDoesNotAnswerTimesOut) {
  EXPECT_FALSE(poll(""));
  EXPECT_EQ(DIGSTA.tablet_moved, 0);
  // A short or garbled answer is no reading either.
  EXPECT_FALSE(poll("0,0600"));
  (void)pty_.sent();
  EXPECT_FALSE(poll("0,06a00,06000"));
}

TEST_F(TabletReadingTest, AfterTheBButtonTheNextReadingTakesTheFixedScale) {
  DIGSTA.purpose = 0;
  DIGSTA.calibrated = 1;
  const float corners[6] = {0, 0, 12, 0, 12, 12};
  const float local[4] = {0, 0, 12, 12};
  std::copy(std::begin(corners), std::end(corners), DIGSTA.corners);
  std::copy(std::begin(local), std::end(local), DIGSTA.local_system);
  ASSERT_TRUE(poll("7,03000,03000"));
  EXPECT_EQ(EVTREC.code, 'b');
  EXPECT_FLOAT_EQ(tablet_point[0], 3.0f);
  ASSERT_TRUE(poll("U,06000,06000"));
  EXPECT_EQ(EVTREC.x, 600);
  EXPECT_EQ(EVTREC.y, 400);
}

TEST_F(TabletReadingTest, StreamModeReportsAHeldButtonAsATabletEvent) {
  DIGSTA.stream_mode = 1;
  DIGSTA.equipment = 0;
  ASSERT_TRUE(poll("U,01000,01000"));
  EXPECT_EQ(DIGSTA.tablet_moved, 0);
  ASSERT_TRUE(poll("A,02000,01000"));
  EXPECT_EQ(EVTREC.code, 'Z');
  EXPECT_EQ(DIGSTA.tablet_moved, 1);
}

}  // namespace
