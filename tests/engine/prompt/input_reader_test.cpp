// The input reader: its decisions, and the keys it makes of scripted window
// events on an off-screen window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <span>
#include <string>
#include <vector>

#include "engine/display/block_dspscr.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/prompt/block_digsta.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/input_reader.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/prompt/text_keyin.h"
#include "engine/store/saved_state.h"
#include "engine/window/block_evtrec.h"
#include "engine/window/cursor.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/window_events.h"
#include "engine/window/window_layer.h"
#include "shell/device/graphics_device.h"
#include "tests/engine/prompt/reader_window_fixture.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

// ---- Decisions ----

TEST(InputDecisions, TabletIsPolledOnlyForCodesWithNoLaterUse) {
  struct Case {
    std::int32_t code;
    bool polled;
  };
  const Case cases[] = {
      {0x7F01, true},
      {0x7F07, true},
      {0x7F09, true},
      {0x7F1F, true},
      {0x7F27, true},
      {0x7F29, true},
      {0x0080, true},
      {0x0081, true},
      {0x0100, true},
      {0x7EFF, true},
      // Used further on: moves, buttons, the frame message.
      {0x7F00, false},
      {0x7F08, false},
      {0x7F20, false},
      {0x7F21, false},
      {0x7F22, false},
      {0x7F23, false},
      // The wheel, the middle press and the programmable keys are not swallowed.
      {0x7F24, false},
      {0x7F25, false},
      {0x7F26, false},
      {0x7F2A, false},
      {0x7F4A, false},
      {0x7F55, false},
      // Typed characters, 132-255 included.
      {'a', false},
      {0x0082, false},
      {0x0083, false},
      {0x0084, false},
      {0x00C8, false},
      {0x00FF, false},
  };
  for (const Case& c : cases) EXPECT_EQ(tablet_polls_instead(c.code), c.polled) << std::hex << c.code;
}

TEST(InputDecisions, DroppedCodesAreReadAgain) {
  struct Case {
    std::int32_t code;
    bool dropped;
  };
  const Case cases[] = {
      {0x7F05, true},  {0x7F01, true},  {0x7F1F, true},  {0x7F24, true},  {0x7F4A, true},
      {0x0100, true},  {0x7EFF, true},  {0x7F00, false}, {0x7F08, false}, {0x7F20, false},
      {0x7F23, false}, {0x00FF, false}, {0x0000, false}, {24, false},     {130, false},
  };
  for (const Case& c : cases) EXPECT_EQ(dropped_code(c.code), c.dropped) << std::hex << c.code;
}

TEST(InputDecisions, KeysAfterEscBecomeTheirEscKeys) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {'a', 129}, {'A', 129}, {'b', 130}, {'B', 130}, {'[', 27}, {']', 29}, {'?', 31}, {'x', 'x'}, {13, 13},
  };
  for (auto [key, made] : cases) EXPECT_EQ(esc_prefixed_key(key), made) << key;
}

TEST(InputDecisions, PointerInsideTheGraphicsAreaIsStrictlyInside) {
  const std::int32_t min[2] = {10, 20}, max[2] = {100, 200};
  // Window height 300: window y 290 is screen y 10.
  EXPECT_TRUE(pointer_inside_area(50, 150, 300, min, max));
  EXPECT_FALSE(pointer_inside_area(10, 150, 300, min, max));  // on the left edge
  EXPECT_FALSE(pointer_inside_area(100, 150, 300, min, max));  // on the right edge
  EXPECT_FALSE(pointer_inside_area(50, 280, 300, min, max));  // screen y 20, the bottom edge
  EXPECT_FALSE(pointer_inside_area(50, 100, 300, min, max));  // screen y 200, the top edge
  EXPECT_TRUE(pointer_inside_area(11, 279, 300, min, max));
}

TEST(InputDecisions, MiddleReleaseIsAClickUnlessTheDragMoved) {
  struct Case {
    std::int32_t echo_mode, saved, moves;
    MiddleRelease made;
  };
  const Case cases[] = {
      {12, 3, 5, {24, -12}},  // end of a drag
      {12, 3, 1, {'[', 3}},  // a click: the saved mode comes back
      {2, 3, 4, {'[', 2}},  // no drag mode
      {-12, 0, 3, {24, -12}}, {0, 7, 0, {'[', 7}},
  };
  for (const Case& c : cases) {
    const MiddleRelease r = translate_middle_release(c.echo_mode, c.saved, c.moves);
    EXPECT_EQ(r.key, c.made.key) << c.echo_mode << " " << c.moves;
    EXPECT_EQ(r.echo_mode, c.made.echo_mode) << c.echo_mode << " " << c.moves;
  }
}

// ---- Scripted window events ----

class ReaderTest : public ReaderWindowTest {
 protected:
  void SetUp() override {
    ReaderWindowTest::SetUp();
    // A three-button mouse: the event reader takes left and right presses
    // waiting together as one chord only on a two-button mouse.
    kept_mouse_buttons_ = mouse_buttons;
    mouse_buttons = 3;
  }
  void TearDown() override {
    mouse_buttons = kept_mouse_buttons_;
    DeviceTest::TearDown();
  }
  std::int32_t kept_mouse_buttons_ = 0;

  void post(std::int32_t code, std::int32_t x = 100, std::int32_t y = 100) { post_window_event(code, x, y); }

  std::int32_t next_key() {
    // A reader that would wait for more than the script would hang the test.
    EXPECT_TRUE(window_event_waiting());
    char key = 0;
    read_input_event(1, &key, 1);
    return static_cast<unsigned char>(key);
  }

  std::vector<std::int32_t> keys(int n) {
    std::vector<std::int32_t> got;
    for (int i = 0; i < n; ++i) got.push_back(next_key());
    return got;
  }
};

TEST_F(ReaderTest, LeftButtonInsideTheAreaWithAPositionRequestedGivesThePickKey) {
  EVTREC.position_request = 2;
  post(0x7F20, 100, 100);
  EXPECT_EQ(next_key(), 'c');
  EXPECT_EQ(EVTREC.x, 100);
  EXPECT_EQ(EVTREC.y, 100);
  EXPECT_EQ(EVTREC.code, 0x7F00);
  EXPECT_EQ(EVTREC.last_pointer[0], 100);
}

TEST_F(ReaderTest, LeftButtonOutsideTheAreaGivesNothingAndTheReaderWaitsOn) {
  EVTREC.position_request = 2;
  post(0x7F20, 5, 100);
  post('x', 100, 100);
  EXPECT_EQ(next_key(), 'x');
  EXPECT_FALSE(window_event_waiting());
}

TEST_F(ReaderTest, ButtonsWheelAndFrameMessageBecomeEngineKeys) {
  post(0x7F20);
  post(0x7F22);
  post(0x7F24);
  post(0x7F25);
  post(0x7F23, 33, 44);
  post(0x7F21);  // both buttons, no middle press before: back
  EXPECT_EQ(keys(6), (std::vector<std::int32_t>{'c', ']', 14, 17, 130, '['}));
  EXPECT_EQ(EVTREC.message_position[0], 33);
  EXPECT_EQ(EVTREC.message_position[1], 44);
}

TEST_F(ReaderTest, MiddleClickGivesDragKeyThenBackAndRestoresTheEchoMode) {
  SYSMOD.menu_mode = 3;
  post(0x7F26, 50, 60);
  EXPECT_EQ(next_key(), 24);
  EXPECT_EQ(EVTREC.last_pointer[0], 50);
  EXPECT_EQ(EVTREC.last_pointer[1], 60);
  // The command starts a drag; the release comes without a real move.
  SYSMOD.saved_echo_mode = 3;
  SYSMOD.menu_mode = 12;
  post(0x7F21, 50, 60);
  EXPECT_EQ(next_key(), '[');
  EXPECT_EQ(SYSMOD.menu_mode, 3);
}

TEST_F(ReaderTest, InDragModeMovesAndTheReleaseGiveDragKeys) {
  post(0x7F26, 50, 60);
  EXPECT_EQ(next_key(), 24);
  SYSMOD.saved_echo_mode = 2;
  SYSMOD.menu_mode = 12;
  post(0x7F00, 55, 60);
  post(0x7F00, 55, 60);  // no new position: no drag step
  post(0x7F00, 70, 64);
  post(0x7F21, 70, 64);
  EXPECT_EQ(next_key(), 24);
  EXPECT_EQ(EVTREC.last_pointer[0], 55);
  EXPECT_EQ(next_key(), 24);
  EXPECT_EQ(EVTREC.last_pointer[0], 70);
  EXPECT_EQ(SYSMOD.menu_mode, 12);
  EXPECT_EQ(next_key(), 24);
  EXPECT_EQ(SYSMOD.menu_mode, -12);
}

TEST_F(ReaderTest, WheelEndsDragMode) {
  SYSMOD.menu_mode = 12;
  post(0x7F24);
  EXPECT_EQ(next_key(), 14);
  EXPECT_EQ(SYSMOD.menu_mode, 0);
}

TEST_F(ReaderTest, EscThenAMoveThenBGivesTheFrameMessageKey) {
  post(27);
  post(0x7F00, 120, 90);
  post('b');
  EXPECT_EQ(next_key(), 130);
  post(27);
  post('x');
  EXPECT_EQ(next_key(), 'x');
  // The prefix lasts for one key only.
  post('b');
  EXPECT_EQ(next_key(), 'b');
}

TEST_F(ReaderTest, InDialogModeEscIsBack) {
  ICNTL.dialog_mode = 1;
  post(27);
  post('b');
  EXPECT_EQ(next_key(), '[');
  EXPECT_EQ(next_key(), 'b');
}

TEST_F(ReaderTest, RepaintAndCtrlEAreNeverReturned) {
  ICNTL.key_log_mode = 1;
  CMDSTA.redraw_request = 1;  // a repaint now does not end the wait
  post(0x7F05);
  post(5);
  post(0x7F05);
  post('k');
  EXPECT_EQ(next_key(), 'k');
  EXPECT_EQ(ICNTL.key_log_mode, 0);
  EXPECT_FALSE(window_event_waiting());
}

TEST_F(ReaderTest, WithTabletInputOnTheWheelAndHighCharactersAreNotSwallowed) {
  DIGSTA.input_on = 1;
  post(0x7F10);  // nothing later uses it: the tablet is polled instead
  post(0x7F24);
  post(0x7F25);
  post(200);
  post(0x0084);
  EXPECT_EQ(keys(4), (std::vector<std::int32_t>{14, 17, 200, 0x84}));
}

TEST_F(ReaderTest, PlaybackWithoutRecordsEndsAndLiveInputGoesOn) {
  ICNTL.key_log_mode = 2;
  post('k');
  EXPECT_EQ(next_key(), 'k');
  EXPECT_EQ(ICNTL.key_log_mode, 0);
}

TEST_F(ReaderTest, APendingMacroKeyIsReturnedWithoutReading) {
  MACSTA.state = 1;
  MACSTA.key_pending = 1;
  MACSTA.key = 'z';
  CMDSTA.in_prompt = 1;
  char key = 0;
  read_input_event(1, &key, 1);
  EXPECT_EQ(key, 'z');
  EXPECT_EQ(MACSTA.key_pending, 0);
  EXPECT_EQ(CMDSTA.in_prompt, 0);
}

TEST_F(ReaderTest, AMacroThatEndedWithAKeyPendingReturnsToTheOperationsMenu) {
  static std::int32_t menu_group_seen = -1;
  CMDSTA.menu_group = 4;
  note_macro_start();
  CMDSTA.menu_group = 9;
  MACSTA.state = 0;
  MACSTA.key_pending = 1;
  const LinkEntry operations_menu = link_entry(LINK_OPERATIONS_MENU);
  set_link_entry(1, [] {
    CMDSTA.link = 1;
    char key = 0;
    read_input_event(1, &key, 1);
  });
  set_link_entry(LINK_OPERATIONS_MENU, [] {
    menu_group_seen = CMDSTA.menu_group;
    transfer_to_link(LINK_END);
  });
  std::int32_t link = 1;
  clink(link);
  EXPECT_EQ(link, LINK_END);
  EXPECT_EQ(menu_group_seen, 4);
  set_link_entry(LINK_OPERATIONS_MENU, operations_menu);
}

class EchoReaderTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    EVTREC.position_request = 2;
    SYSMOD.menu_mode = 2;
    SYSMOD.echo_anchor[0] = 40;
    SYSMOD.echo_anchor[1] = 40;
    EVTREC.x = 5;  // the call's own first move lies outside the area
    EVTREC.y = 5;
  }
};

TEST_F(EchoReaderTest, AMoveDrawsTheEchoThatCtrlGLeavesOnTheScreen) {
  post(0x7F00, 140, 90);
  post(7, 140, 90);
  EXPECT_EQ(next_key(), 7);
  EXPECT_NE(pixel(90, 65), engine_colour(0));  // on the line, off the crosshair
  // The crosshair is shown over the picture, never drawn into it.
  EXPECT_TRUE(crosshair_is_shown());
  EXPECT_EQ(pixel(140, 150), engine_colour(0));
}

TEST_F(EchoReaderTest, TheCrosshairReplacesTheSystemCursorOnlyInsideTheArea) {
  post(0x7F00, 140, 90);
  post(7, 140, 90);
  EXPECT_EQ(next_key(), 7);
  EXPECT_EQ(cursor_tracking, 1);
  EXPECT_EQ(cursor_state_word, 1);
  post(0x7F00, 3, 90);
  post(7, 3, 90);
  EXPECT_EQ(next_key(), 7);
  EXPECT_EQ(cursor_tracking, 0);
  EXPECT_EQ(cursor_state_word, 0);
}

TEST_F(EchoReaderTest, AKeyRemovesTheEchoAndTheCrosshair) {
  const QImage before = canvas().copy();
  post(0x7F00, 140, 40);
  post(0x7F00, 150, 60);
  post('k', 150, 60);
  EXPECT_EQ(next_key(), 'k');
  EXPECT_TRUE(canvas() == before);
}

// ---- A key-in on the off-screen window ----

class KeyInWindowTest : public ReaderWindowTest {
 protected:
  void SetUp() override {
    ReaderWindowTest::SetUp();
    use_prompt_screen();
    ICNTL.dialog_mode = 1;
    CMDSTA.link = 5;  // a command runs: the main-menu key would leave it
    // Were the command left, the menu would not run here.
    operations_menu_ = link_entry(LINK_OPERATIONS_MENU);
    set_link_entry(LINK_OPERATIONS_MENU, [] {});
  }
  void TearDown() override {
    set_link_entry(LINK_OPERATIONS_MENU, operations_menu_);
    ReaderWindowTest::TearDown();
  }
  LinkEntry operations_menu_ = nullptr;
  // A key pressed on the engine's window, as the window system hands it.
  void press(int key, const QString& text) {
    QCoreApplication::postEvent(graphics_device()->window, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
  }
};

TEST_F(KeyInWindowTest, EscapeLeavesAKeyInOfTheDialogModeAsTheBackKeyAndTheNextStrokeHasItsColour) {
  // A segment of colour 1 drawn before the key-in: the colour every later
  // segment of colour 1 must have.
  DSPSCR.screen_colour = 0;
  draw_screen_segment(1, {20, 60, 200, 60});
  flush_graphics();
  const std::vector<QPoint> first = drawn_pixels();
  ASSERT_FALSE(first.empty());
  const std::uint32_t colour_1 = pixel(first.front().x(), first.front().y());
  const QImage before = canvas().copy();

  press(Qt::Key_Escape, QString(QChar(27)));
  std::string typed = "    ";
  Prompt36 none;
  const std::int32_t at[2] = {40, 120};
  ig05(none, at, 10, std::span<char>(typed.data(), typed.size()));
  EXPECT_EQ(CMDSTA.key_status, 0);  // the back key's answer, no transfer
  EXPECT_EQ(CMDSTA.reply, 0);
  EXPECT_EQ(ICNTL.keyin_open, 0);
  // The insertion mark went with the key-in.
  EXPECT_TRUE(canvas() == before);

  // The next segment of colour 1 has colour 1, not the key-in's echo colour.
  draw_screen_segment(1, {20, 80, 200, 80});
  flush_graphics();
  int second = 0;
  for (const QPoint& p : drawn_pixels()) {
    if (before.pixel(p) != canvas().pixel(p)) {
      ++second;
      EXPECT_EQ(pixel(p.x(), p.y()), colour_1) << p.x() << "," << p.y();
    }
  }
  EXPECT_GT(second, 100);
}

}  // namespace
