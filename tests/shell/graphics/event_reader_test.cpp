// The event reader: keys, buttons, wheel, redraw and close of the engine's
// window as event records, and the rule that window handlers never carry a
// link transfer through the window system.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>
#include <QWheelEvent>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/prompt/block_digsta.h"
#include "engine/prompt/input_reader.h"
#include "engine/store/saved_state.h"
#include "engine/views/repaint_device.h"
#include "engine/window/cursor.h"
#include "engine/window/event_reader.h"
#include "engine/window/main_window.h"
#include "engine/window/window_events.h"
#include "shell/device/event_reader.h"
#include "shell/device/graphics_device.h"
#include "shell/device/graphics_window.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

struct Read {
  std::int32_t code;
  std::int32_t x;
  std::int32_t y;
  bool operator==(const Read&) const = default;
};

void PrintTo(const Read& r, std::ostream* os) {
  *os << std::hex << "{0x" << r.code << std::dec << ", " << r.x << ", " << r.y << "}";
}

class EventReaderTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    saved_buttons = mouse_buttons;
    mouse_buttons = 2;
    reset_event_reader();
  }
  void TearDown() override {
    mouse_buttons = saved_buttons;
    DeviceTest::TearDown();
  }

  QWidget& window() { return *graphics_device()->window; }

  Read read() {
    EvtrecBlock record{};
    const std::int32_t code = read_window_event(record);
    EXPECT_EQ(code, record.code);
    return {code, record.x, record.y};
  }

  void post_key(int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QCoreApplication::postEvent(&window(), new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
  }
  void post_button(QEvent::Type type, Qt::MouseButton button, QPoint at) {
    QCoreApplication::postEvent(&window(), new QMouseEvent(type, QPointF(at), QPointF(window().mapToGlobal(at)), button,
                                                           button, Qt::NoModifier));
  }
  // Lets the window system deliver what was posted, without reading.
  static void deliver() { QCoreApplication::processEvents(); }
  // Puts the pointer at a window position and forgets the pointer event
  // that moving it makes.
  static void place_pointer(std::int32_t x, std::int32_t y) {
    move_pointer_to(x, y);
    deliver();
    clear_window_events();
  }

  std::int32_t saved_buttons = 0;
};

TEST_F(EventReaderTest, TypedLetterGivesThePointerEventThenTheLetter) {
  place_pointer(40, 50);
  post_key(Qt::Key_A, "a");
  EXPECT_EQ(read(), (Read{0x7F00, 40, 50}));
  EXPECT_EQ(read(), (Read{'a', 40, 50}));
  deliver();
  EXPECT_FALSE(window_event_waiting());
}

TEST_F(EventReaderTest, EscapeGivesSixThenItsCharacter) {
  post_key(Qt::Key_Escape, QString(QChar(27)));
  EXPECT_EQ(read().code, 6);
  EXPECT_EQ(read().code, 27);
  // The character comes even when the key event carries no text.
  post_key(Qt::Key_Escape);
  EXPECT_EQ(read().code, 6);
  EXPECT_EQ(read().code, 27);
}

TEST_F(EventReaderTest, EscapeOnAKeyInOfTheDialogModeGivesItsCharacterAlone) {
  // Escape's own code is the main-menu key of the input wait; its character
  // is the back key in dialog mode. A key-in of the dialog mode is left as
  // the back key leaves it, so there the character comes alone.
  struct Case {
    const char* what;
    std::int32_t dialog_mode, keyin_open;
    std::vector<std::int32_t> codes;
  };
  const Case cases[] = {
      {"a key-in in dialog mode", 1, 1, {27}},
      {"dialog mode, no key-in", 1, 0, {6, 27}},
      {"a key-in of the prompt style", 0, 1, {6, 27}},
      {"the prompt style, no key-in", 0, 0, {6, 27}},
  };
  const IcntlBlock kept = ICNTL;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ICNTL.dialog_mode = c.dialog_mode;
    ICNTL.keyin_open = c.keyin_open;
    post_key(Qt::Key_Escape, QString(QChar(27)));
    std::vector<std::int32_t> got;
    for (std::size_t k = 0; k < c.codes.size(); ++k) got.push_back(read().code);
    deliver();
    EXPECT_EQ(got, c.codes);
    EXPECT_FALSE(window_event_waiting());
  }
  ICNTL = kept;
}

TEST_F(EventReaderTest, ControlLetterTypesItsControlCharacter) {
  post_key(Qt::Key_L, {}, Qt::ControlModifier);
  EXPECT_EQ(read().code, 0x7F00);
  EXPECT_EQ(read().code, 12);
}

TEST_F(EventReaderTest, KeysWithCodesOfTheirOwn) {
  struct Case {
    int key;
    bool keypad;
    std::int32_t code;
  };
  const Case cases[] = {
      {Qt::Key_Escape, false, 6},    {Qt::Key_PageUp, false, 14}, {Qt::Key_PageDown, false, 17},
      {Qt::Key_Delete, false, 8},    {Qt::Key_Comma, true, 32},   {Qt::Key_Comma, false, 0x7F00},
      {Qt::Key_F1, false, 0x7F4A},   {Qt::Key_F2, false, 0x7F4B}, {Qt::Key_F12, false, 0x7F55},
      {Qt::Key_Home, false, 0x7F00}, {Qt::Key_A, false, 0x7F00},
  };
  for (const Case& c : cases) {
    std::int32_t x = 10, y = 20;
    EXPECT_EQ(map_key_event(c.key, c.keypad, x, y), c.code) << c.key;
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
  }
  // Delete types no character.
  post_key(Qt::Key_Delete, QString(QChar(127)));
  EXPECT_EQ(read().code, 8);
  deliver();
  EXPECT_FALSE(window_event_waiting());
}

TEST_F(EventReaderTest, ArrowKeysStepThePointerFasterOnEveryRepeat) {
  place_pointer(100, 100);
  // Each step also moves the system pointer, whose own pointer event follows
  // at the same place.
  auto step = [this](int key) {
    post_key(key);
    const Read r = read();
    EXPECT_EQ(pointer_in_window(), QPoint(r.x, r.y));
    deliver();
    WindowEvent e;
    while (take_window_event(e)) EXPECT_EQ((Read{e.code, e.x, e.y}), (Read{0x7F00, r.x, r.y}));
    return r;
  };
  for (std::int32_t expected_x : {101, 103, 106}) EXPECT_EQ(step(Qt::Key_Right), (Read{0x7F00, expected_x, 100}));
  // Another key starts the step at 1 again.
  EXPECT_EQ(step(Qt::Key_Up), (Read{0x7F00, 106, 99}));
  EXPECT_EQ(step(Qt::Key_Up), (Read{0x7F00, 106, 97}));
  EXPECT_EQ(step(Qt::Key_Left), (Read{0x7F00, 105, 97}));
  EXPECT_EQ(step(Qt::Key_Down), (Read{0x7F00, 105, 98}));
}

TEST_F(EventReaderTest, PointerMovesAndButtonsGiveTheirCodesAtTheirPositions) {
  QCoreApplication::postEvent(
      &window(), new QMouseEvent(QEvent::MouseMove, QPointF(30, 40), QPointF(window().mapToGlobal(QPoint(30, 40))),
                                 Qt::NoButton, Qt::NoButton, Qt::NoModifier));
  EXPECT_EQ(read(), (Read{0x7F00, 30, 40}));
  post_button(QEvent::MouseButtonPress, Qt::LeftButton, {5, 6});
  EXPECT_EQ(read(), (Read{0x7F20, 5, 6}));
  post_button(QEvent::MouseButtonPress, Qt::RightButton, {7, 8});
  EXPECT_EQ(read(), (Read{0x7F22, 7, 8}));
  post_button(QEvent::MouseButtonPress, Qt::MiddleButton, {9, 10});
  EXPECT_EQ(read(), (Read{0x7F26, 9, 10}));
  // Releasing the middle button, then the pointer one pixel to the right.
  post_button(QEvent::MouseButtonRelease, Qt::MiddleButton, {9, 10});
  EXPECT_EQ(read(), (Read{0x7F21, 9, 10}));
  EXPECT_EQ(read(), (Read{0x7F00, 10, 10}));
}

TEST_F(EventReaderTest, LeftAndRightPressedTogetherGiveOneEventOnATwoButtonMouse) {
  post_button(QEvent::MouseButtonPress, Qt::LeftButton, {12, 13});
  post_button(QEvent::MouseButtonPress, Qt::RightButton, {12, 13});
  EXPECT_EQ(read(), (Read{0x7F21, 12, 13}));
  deliver();
  EXPECT_FALSE(window_event_waiting());

  // Right first works the same way.
  post_button(QEvent::MouseButtonPress, Qt::RightButton, {3, 4});
  post_button(QEvent::MouseButtonPress, Qt::LeftButton, {3, 4});
  EXPECT_EQ(read().code, 0x7F21);
  deliver();
  EXPECT_FALSE(window_event_waiting());
}

TEST_F(EventReaderTest, LeftAndRightStayApartOnAThreeButtonMouse) {
  mouse_buttons = 3;
  post_button(QEvent::MouseButtonPress, Qt::LeftButton, {12, 13});
  post_button(QEvent::MouseButtonPress, Qt::RightButton, {12, 13});
  EXPECT_EQ(read().code, 0x7F20);
  EXPECT_EQ(read().code, 0x7F22);
}

TEST_F(EventReaderTest, WheelGivesItsDirectionThenAPointerEvent) {
  const QPoint at(50, 60);
  for (const auto& [delta, code] : {std::pair{120, 0x7F24}, std::pair{-120, 0x7F25}}) {
    QCoreApplication::postEvent(
        &window(), new QWheelEvent(QPointF(at), QPointF(window().mapToGlobal(at)), QPoint(), QPoint(0, delta),
                                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false));
    EXPECT_EQ(read(), (Read{code, 50, 60}));
    EXPECT_EQ(read(), (Read{0x7F00, 50, 60}));
  }
}

TEST_F(EventReaderTest, PostedCharactersAndFrameCommandsComeInOrder) {
  post_window_event('1', 1, 2);
  post_window_event(0x7F23, 3, 4);
  post_window_event('2', 5, 6);
  EXPECT_EQ(read(), (Read{'1', 1, 2}));
  EXPECT_EQ(read(), (Read{0x7F23, 3, 4}));
  EXPECT_EQ(read(), (Read{'2', 5, 6}));
}

// Link entries the dispatcher tests run; what they saw lands here.
struct Seen {
  std::vector<std::int32_t> links;
  std::vector<std::int32_t> codes;
  bool handler_returned = false;
  bool in_gui_thread = false;
  bool dispatch_returned = false;  // the window system's dispatch came back normally
  bool thrown_through_dispatch = false;
  bool request_waiting = false;  // a request waited once the dispatch was back
};
Seen seen;

constexpr std::int32_t WAITING_LINK = 150;
constexpr std::int32_t QUEUED_LINK = 151;

// Replaces a few link entries for one test and puts them back afterwards.
class LinkEntries {
 public:
  LinkEntries() {
    for (std::int32_t n : {LINK_PASS_R, WAITING_LINK, QUEUED_LINK}) kept.push_back({n, link_entry(n)});
    seen = Seen{};
    set_link_entry(LINK_PASS_R, [] { seen.links.push_back(LINK_PASS_R); });
    set_link_entry(QUEUED_LINK, [] { seen.links.push_back(QUEUED_LINK); });
    // Waits for events the way the input wait does, and ends the run when
    // no transfer came.
    set_link_entry(WAITING_LINK, [] {
      seen.in_gui_thread = QThread::currentThread() == QCoreApplication::instance()->thread();
      try {
        QCoreApplication::processEvents();
        seen.dispatch_returned = true;
      } catch (...) {
        seen.thrown_through_dispatch = true;
        throw;
      }
      seen.request_waiting = window_request_waiting();
      EvtrecBlock record{};
      seen.codes.push_back(read_window_event(record));
      transfer_to_link(LINK_END);
    });
  }
  ~LinkEntries() {
    for (auto [n, entry] : kept) set_link_entry(n, entry);
  }

 private:
  std::vector<std::pair<std::int32_t, LinkEntry>> kept;
};

// Runs the dispatcher from the waiting link; the link that ended the run.
std::int32_t run_from_waiting_link() {
  std::int32_t n = WAITING_LINK;
  clink(n);
  return n;
}

TEST_F(EventReaderTest, ResizeGivesTheRedrawCodeAndRepaintsThroughTheCommandLoop) {
  LinkEntries entries;
  CMDSTA.redraw_request = -1;
  window().resize(400, 300);
  EXPECT_EQ(resized_flag, 1);
  // The redraw link ends the run by returning.
  EXPECT_EQ(run_from_waiting_link(), LINK_PASS_R);
  EXPECT_EQ(seen.links, std::vector<std::int32_t>{LINK_PASS_R});
  EXPECT_TRUE(seen.codes.empty());  // the wait did not come back
  EXPECT_EQ(resized_flag, 0);
  EXPECT_EQ(window_width, 400);
  EXPECT_EQ(flip_height, 300);
  EXPECT_EQ(CMDSTA.redraw_request, 0);
  EXPECT_TRUE(seen.in_gui_thread);
}

TEST_F(EventReaderTest, RedrawCodeComesBackWhenRepaintIsHeldOff) {
  LinkEntries entries;
  CMDSTA.redraw_request = 5;
  request_window_repaint();
  EXPECT_EQ(run_from_waiting_link(), LINK_END);
  EXPECT_EQ(seen.codes, std::vector<std::int32_t>{0x7F05});
  EXPECT_TRUE(seen.links.empty());
  EXPECT_EQ(CMDSTA.redraw_request, 6);
  CMDSTA.redraw_request = 0;
}

TEST_F(EventReaderTest, ARedrawEventAWholeRedrawHasDrawnSinceIsPassedOver) {
  // Settles the graphics area on the window's present size.
  resized_flag = 1;
  carry_out_window_resize();
  struct Case {
    const char* order;
    void (*run)();
    bool redrawn;
  } cases[] = {
      {"asked, then a whole redraw ran to its end",
       [] {
         request_window_repaint();
         begin_whole_window_redraw();
         finish_whole_window_redraw();
       },
       false},
      {"the window mapped at its size: a resize that changes no area, then the redraw",
       [] {
         resized_flag = 1;
         request_window_repaint();
         begin_whole_window_redraw();
         finish_whole_window_redraw();
       },
       false},
      {"asked while the redraw was under way",
       [] {
         begin_whole_window_redraw();
         request_window_repaint();
         finish_whole_window_redraw();
       },
       true},
      {"asked twice, the second time after the redraw began",
       [] {
         request_window_repaint();
         begin_whole_window_redraw();
         request_window_repaint();
         finish_whole_window_redraw();
       },
       true},
      {"the redraw was dropped (not a whole one) before its end",
       [] {
         request_window_repaint();
         begin_whole_window_redraw();
         drop_whole_window_redraw();
         finish_whole_window_redraw();
       },
       true},
      {"asked, no redraw since",
       [] {
         begin_whole_window_redraw();
         finish_whole_window_redraw();
         request_window_repaint();
       },
       true},
      {"resized to a new size before the redraw: the area changes",
       [] {
         graphics_device()->window->resize(graphics_device()->window->width() + 40, 300);
         QCoreApplication::processEvents();
         begin_whole_window_redraw();
         finish_whole_window_redraw();
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    LinkEntries entries;
    CMDSTA.redraw_request = 0;
    clear_window_events();
    c.run();
    post_window_event('q', 1, 2);
    run_from_waiting_link();
    if (c.redrawn) {
      EXPECT_EQ(seen.links, std::vector<std::int32_t>{LINK_PASS_R});
      EXPECT_TRUE(seen.codes.empty());
    } else {
      EXPECT_TRUE(seen.links.empty());
      EXPECT_EQ(seen.codes, std::vector<std::int32_t>{'q'});
    }
    EXPECT_EQ(resized_flag, 0);
  }
  clear_window_events();
}

TEST_F(EventReaderTest, CloseButtonReachesTheEnginesCloseHandling) {
  CMDSTA.link = 0;
  SYSMOD.drawing_modified = 0;
  window().close();
  deliver();
  // The window system's own close did not happen.
  EXPECT_TRUE(window().isVisible());
  // The engine's handling posts the front end's leaving keys.
  std::vector<std::int32_t> codes;
  for (int i = 0; i < 4; ++i) codes.push_back(read().code);
  EXPECT_EQ(codes, (std::vector<std::int32_t>{'[', '[', '[', '5'}));
}

// An object whose handler asks for a transfer, the way a menu or tool-bar
// handler of the frame does.
class TransferringHandler : public QObject {
 public:
  explicit TransferringHandler(bool direct) : direct_(direct) {}
  bool event(QEvent* e) override {
    if (e->type() != QEvent::User) return QObject::event(e);
    if (direct_)
      transfer_to_link(QUEUED_LINK);
    else
      queue_link_transfer(QUEUED_LINK);
    seen.handler_returned = true;
    return true;
  }

 private:
  bool direct_;
};

TEST_F(EventReaderTest, TransferAskedForInAHandlerIsQueuedAndCarriedOutAfterTheDispatch) {
  LinkEntries entries;
  TransferringHandler handler(false);
  QCoreApplication::postEvent(&handler, new QEvent(QEvent::User));
  EXPECT_EQ(run_from_waiting_link(), QUEUED_LINK);
  EXPECT_TRUE(seen.handler_returned);
  EXPECT_TRUE(seen.dispatch_returned);
  EXPECT_TRUE(seen.request_waiting);
  EXPECT_EQ(seen.links, std::vector<std::int32_t>{QUEUED_LINK});
  EXPECT_TRUE(seen.codes.empty());
}

TEST_F(EventReaderTest, TransferMadeInsideAHandlerStopsAtTheDeliveryAndWaitsInTheQueue) {
  LinkEntries entries;
  TransferringHandler handler(true);
  QCoreApplication::postEvent(&handler, new QEvent(QEvent::User));
  EXPECT_EQ(run_from_waiting_link(), QUEUED_LINK);
  // The handler's transfer went no further than its own delivery: the
  // dispatch came back normally with the transfer queued, and the read
  // carried it out.
  EXPECT_FALSE(seen.handler_returned);
  EXPECT_TRUE(seen.dispatch_returned);
  EXPECT_FALSE(seen.thrown_through_dispatch);
  EXPECT_TRUE(seen.request_waiting);
  EXPECT_EQ(seen.links, std::vector<std::int32_t>{QUEUED_LINK});
  EXPECT_TRUE(seen.codes.empty());
}

TEST_F(EventReaderTest, PausePollHoldsOnLeftAndGoesOnWithQOrR) {
  std::int32_t code = -1;
  poll_pause_event(code);
  EXPECT_EQ(code, 0x7F00);  // nothing waiting: no wait
  post_button(QEvent::MouseButtonPress, Qt::LeftButton, {1, 1});
  poll_pause_event(code);
  EXPECT_EQ(code, 0x7F20);
  // While held the poll waits for the next event.
  post_window_event('q', 0, 0);
  poll_pause_event(code);
  EXPECT_EQ(code, 0x7F22);
  post_window_event('P', 0, 0);
  poll_pause_event(code);
  EXPECT_EQ(code, 0x7F20);
  post_window_event('R', 0, 0);
  poll_pause_event(code);
  EXPECT_EQ(code, 0x7F21);
  post_window_event('x', 0, 0);
  poll_pause_event(code);
  EXPECT_EQ(code, 0x7F00);
  // A key that is none of the poll's stays for the next prompt.
  WindowEvent typed;
  ASSERT_TRUE(take_window_event(typed));
  EXPECT_EQ(typed.code, 'x');
}

// The stop test of a drawing loop delivers the window system's events once
// for both of its polls: the pause poll that follows the abort key's takes
// what was delivered, and leaves what was not delivered for the next poll.
TEST_F(EventReaderTest, ThePausePollAfterADeliveryTakesWhatWasDelivered) {
  std::int32_t code = -1;
  post_button(QEvent::MouseButtonPress, Qt::RightButton, {1, 1});
  poll_pause_event_delivered(code);
  EXPECT_EQ(code, 0x7F00);  // posted, not yet delivered
  deliver();
  poll_pause_event_delivered(code);
  EXPECT_EQ(code, 0x7F22);
  post_button(QEvent::MouseButtonPress, Qt::RightButton, {1, 1});
  EXPECT_TRUE(drawing_loop_stop_requested());
  EXPECT_FALSE(drawing_loop_stop_requested());
}

}  // namespace

TEST_F(EventReaderTest, AnIdleWindowHandsBackIdleEventsForTheTabletPollOnlyWhileTabletInputIsOn) {
  DIGSTA.input_on = 1;
  const Read idle = read();
  EXPECT_EQ(idle.code, EVENT_CODE_IDLE);
  // The input reader polls the tablet in its place and drops it otherwise.
  EXPECT_TRUE(tablet_polls_instead(idle.code));
  EXPECT_TRUE(dropped_code(idle.code));
  // What the window gets still comes first, in order.
  post_window_event('x', 0, 0);
  post_window_event('y', 0, 0);
  EXPECT_EQ(read().code, 'x');
  EXPECT_EQ(read().code, 'y');
  DIGSTA.input_on = 0;
  // Without the tablet the wait lasts until something comes.
  post_window_event('z', 0, 0);
  EXPECT_EQ(read().code, 'z');
}
