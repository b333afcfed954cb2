// The event reader: the engine window's keys, pointer, buttons and wheel as
// event records, read one per call by the engine's input wait.
//
// Sections: key translation; the window's event filter; reading one event;
// the pause poll.
#include "shell/device/event_reader.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <QWheelEvent>
#include <array>
#include <cstring>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/return_to_menu.h"
#include "engine/prompt/block_digsta.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/store/saved_state.h"
#include "engine/window/cursor.h"
#include "engine/window/event_reader.h"
#include "engine/window/main_window.h"
#include "engine/window/window_events.h"
#include "engine/window/window_layer.h"
#include "platform/os/stop_signals.h"
#include "shell/device/graphics_device.h"
#include "shell/device/graphics_window.h"

namespace {

std::int32_t key_step = 0;
int last_key = 0;
bool pause_held = false;

// ---- Key translation ----

// The character a key press types, as the window system's translation of
// the key gives it: its text, or the control characters of Ctrl+letter,
// Escape, Enter, Backspace and Tab; 0 when it types none. Delete types none.
std::int32_t typed_character(const QKeyEvent& event) {
  const int key = event.key();
  if (key == Qt::Key_Delete) return 0;
  const QString text = event.text();
  if (!text.isEmpty()) {
    const char16_t c = text.at(0).unicode();
    return c > 0 && c <= 0xFF ? static_cast<std::int32_t>(c) : 0;
  }
  if ((event.modifiers() & Qt::ControlModifier) != 0 && key >= Qt::Key_A && key <= Qt::Key_Z)
    return key - Qt::Key_A + 1;
  switch (key) {
    case Qt::Key_Escape: return 27;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    default: return 0;
  }
}

QPoint pointer_position() { return pointer_in_window(); }

// ---- The window's event filter ----

class EventReaderFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::ShortcutOverride: {
        // The registered abort key goes before the frame's Ctrl+X accelerator.
        auto* key = static_cast<QKeyEvent*>(event);
        if (abort_key_is_registered() && key->key() == Qt::Key_X && (key->modifiers() & Qt::ControlModifier) != 0) {
          event->accept();
          return true;
        }
        return QObject::eventFilter(watched, event);
      }
      case QEvent::KeyPress: return key_pressed(*static_cast<QKeyEvent*>(event));
      case QEvent::Leave: note_pointer_outside_window(true); return QObject::eventFilter(watched, event);
      case QEvent::Enter: note_pointer_outside_window(false); return QObject::eventFilter(watched, event);
      case QEvent::MouseMove: {
        note_pointer_outside_window(false);
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        post_window_event(EVENT_CODE_POINTER, at.x(), at.y());
        return true;
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        // A click in the graphics area takes the keyboard back from the bars.
        if (auto* widget = qobject_cast<QWidget*>(watched)) widget->setFocus(Qt::MouseFocusReason);
        return button_pressed(*static_cast<QMouseEvent*>(event));
      case QEvent::MouseButtonRelease: return button_released(*static_cast<QMouseEvent*>(event));
      case QEvent::Wheel: return wheel_turned(*static_cast<QWheelEvent*>(event));
      default: return QObject::eventFilter(watched, event);
    }
  }

 private:
  static bool key_pressed(const QKeyEvent& event) {
    const int key = event.key();
    const bool control = (event.modifiers() & Qt::ControlModifier) != 0;
    const char letter = key >= Qt::Key_A && key <= Qt::Key_Z ? static_cast<char>('A' + (key - Qt::Key_A)) : 0;
    // The abort key is the registered hot key: it never reaches the engine as a key.
    if (note_abort_key_press(control, letter)) return true;
    const QPoint at = pointer_position();
    std::int32_t x = at.x();
    std::int32_t y = at.y();
    // Without the frame Ctrl+R is still the Repaint shortcut, as the frame's
    // accelerator makes it: it posts 'R'. Its control character would send
    // the wait back to the top menu with the graphics area erased and the
    // drawing not drawn again. While text is keyed in the control character
    // goes on, which the wait refuses, rather than an 'R' in the text.
    const Qt::KeyboardModifiers others = Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;
    if (control && letter == 'R' && (event.modifiers() & others) == 0 && window_without_frame() &&
        CMDSTA.text_entry_active != 1) {
      post_window_event('R', x, y);
      return true;
    }
    const bool keypad = (event.modifiers() & Qt::KeypadModifier) != 0;
    const std::int32_t code = map_key_event(key, keypad, x, y);
    if (key != Qt::Key_Escape || escape_gives_its_code()) post_window_event(code, x, y);
    // The key's character follows as an event of its own, as the window
    // system's translation of a key press queues it.
    if (const std::int32_t c = typed_character(event); c != 0) post_window_event(c, x, y);
    return true;
  }

  static bool button_pressed(const QMouseEvent& event) {
    const QPoint at = event.position().toPoint();
    std::int32_t code = 0;
    switch (event.button()) {
      case Qt::LeftButton: code = EVENT_CODE_LEFT; break;
      case Qt::RightButton: code = EVENT_CODE_RIGHT; break;
      case Qt::MiddleButton: code = EVENT_CODE_MIDDLE; break;
      default: return false;
    }
    post_window_event(code, at.x(), at.y());
    return true;
  }

  static bool button_released(const QMouseEvent& event) {
    if (event.button() != Qt::MiddleButton) return true;
    const QPoint at = event.position().toPoint();
    post_window_event(EVENT_CODE_BOTH, at.x(), at.y());
    // A pointer move one pixel to the right follows, so the echo catches up.
    post_window_event(EVENT_CODE_POINTER, at.x() + 1, at.y());
    return true;
  }

  static bool wheel_turned(const QWheelEvent& event) {
    const QPoint at = event.position().toPoint();
    const int delta = event.angleDelta().y();
    if (delta == 0) return true;
    post_window_event(delta < 0 ? EVENT_CODE_WHEEL_TOWARD : EVENT_CODE_WHEEL_AWAY, at.x(), at.y());
    post_window_event(EVENT_CODE_POINTER, at.x(), at.y());
    return true;
  }
};

bool window_exists() { return graphics_device() != nullptr && QCoreApplication::instance() != nullptr; }

// Runs what window handlers asked for; a request may transfer to a link.
void run_window_requests() {
  WindowRequest request;
  while (take_window_request(request)) request();
}

void fill_record(EvtrecBlock& record, std::int32_t code, std::int32_t x, std::int32_t y) {
  record.code = static_cast<std::int16_t>(code);
  record.x = static_cast<std::int16_t>(x);
  record.y = static_cast<std::int16_t>(y);
}

}  // namespace

// ---- Key translation ----

std::int32_t map_key_event(int key, bool keypad, std::int32_t& x, std::int32_t& y) {
  std::int32_t code = EVENT_CODE_POINTER;
  if (keypad && key == Qt::Key_Comma) {
    code = EVENT_CODE_SEPARATOR;
  } else if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
    code = EVENT_CODE_F1 + (key - Qt::Key_F1);
  } else {
    switch (key) {
      case Qt::Key_Escape: code = EVENT_CODE_ESCAPE; break;
      case Qt::Key_PageUp: code = EVENT_CODE_PAGE_UP; break;
      case Qt::Key_PageDown: code = EVENT_CODE_PAGE_DOWN; break;
      case Qt::Key_Delete: code = EVENT_CODE_DELETE; break;
      case Qt::Key_Left:
      case Qt::Key_Up:
      case Qt::Key_Right:
      case Qt::Key_Down:
        key_step = key == last_key ? key_step + 1 : 1;
        if (key == Qt::Key_Left) x -= key_step;
        if (key == Qt::Key_Right) x += key_step;
        if (key == Qt::Key_Up) y -= key_step;
        if (key == Qt::Key_Down) y += key_step;
        move_pointer_to(x, y);
        break;
      default: break;
    }
  }
  last_key = key;
  return code;
}

bool escape_gives_its_code() { return !(ICNTL.dialog_mode == 1 && ICNTL.keyin_open == 1); }

void reset_event_reader() {
  key_step = 0;
  last_key = 0;
  pause_held = false;
}

void install_event_reader(QWidget& window) {
  window.setMouseTracking(true);
  window.installEventFilter(new EventReaderFilter(&window));
}

// ---- Reading one event ----

namespace {
// Cancels every box and menu that is open: popups first, then the modal
// boxes from the topmost down (a box closed may leave the one under it).
void close_open_boxes() {
  while (QWidget* popup = QApplication::activePopupWidget()) {
    if (!popup->close()) break;
  }
  for (int k = 0; k < 32; ++k) {
    QWidget* modal = QApplication::activeModalWidget();
    auto* box = qobject_cast<QDialog*>(modal);
    if (!box) break;
    box->reject();
    if (box->isVisible()) break;
  }
}

// A stopping signal ends the wait: the pipe its handler writes is watched
// by the event loop, so that the wait below returns to see it.
void watch_stop_signals() {
  static QSocketNotifier* notifier = nullptr;
  if (notifier != nullptr || stop_signal_wake_fd() < 0 || !QCoreApplication::instance()) return;
  notifier = new QSocketNotifier(stop_signal_wake_fd(), QSocketNotifier::Read, QCoreApplication::instance());
  // Once is enough: the signal stays noted. A box or menu open at the time
  // runs an event loop of its own: it is closed as cancelled, so that the
  // engine comes back to its wait, sees the signal and shuts down with the
  // recovery save.
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
    notifier->setEnabled(false);
    close_open_boxes();
  });
}

// A redraw event whose every request a whole redraw has drawn since: the
// resize it may carry is carried out, and when that leaves the graphics
// area as it was (the window mapped at the size it had), the picture on the
// canvas is the one a repaint would draw, and nothing is drawn again.
bool redraw_already_drawn() {
  if (!window_repaints_served()) return false;
  std::array<unsigned char, sizeof(ViewstBlock)> before;
  std::memcpy(before.data(), &VIEWST, before.size());
  const std::int32_t rebuild = DSPSTA.rebuild_display_list;
  const std::int32_t pass_view = CMDSTA.pass_view;
  carry_out_window_resize();
  if (std::memcmp(before.data(), &VIEWST, before.size()) != 0) return false;
  // What the area's layout set again stands as the redraw left it.
  DSPSTA.rebuild_display_list = rebuild;
  CMDSTA.pass_view = pass_view;
  return true;
}
}  // namespace

std::int32_t read_window_event(EvtrecBlock& record) {
  record.code = static_cast<std::int16_t>(EVENT_CODE_POINTER);
  WindowEvent event;
  watch_stop_signals();
  for (;;) {
    if (stop_signal_received() != 0) return EVENT_CODE_POINTER;
    run_window_requests();
    if (take_window_close_request()) {
      carry_out_window_close();
      continue;
    }
    if (take_window_event(event)) {
      if (event.code == EVENT_CODE_REDRAW && redraw_already_drawn()) continue;
      break;
    }
    // Without a window nothing can come: the caller gets a pointer event.
    if (!window_exists()) return EVENT_CODE_POINTER;
    // What the engine drew is on the canvas: the window shows it while it waits.
    update_graphics_window();
    if (DIGSTA.input_on != 1) {
      pump_message();
      continue;
    }
    // The tablet is read by the input reader, not by the window system: an
    // idle window hands back an idle event now and then for that poll.
    QTimer idle;
    idle.setSingleShot(true);
    idle.start(TABLET_IDLE_MS);
    while (idle.isActive() && !window_event_waiting() && !window_request_waiting() && stop_signal_received() == 0)
      pump_message();
    if (!window_event_waiting() && !window_request_waiting() && stop_signal_received() == 0) {
      record.code = static_cast<std::int16_t>(EVENT_CODE_IDLE);
      return EVENT_CODE_IDLE;
    }
  }

  std::int32_t code = event.code;
  // A press of both buttons at once, on a mouse without a middle button.
  if (mouse_buttons != 3 && (code == EVENT_CODE_LEFT || code == EVENT_CODE_RIGHT)) {
    WindowEvent other;
    if (take_window_event_with_code(code == EVENT_CODE_LEFT ? EVENT_CODE_RIGHT : EVENT_CODE_LEFT, other))
      code = EVENT_CODE_BOTH;
  }
  if (code == EVENT_CODE_REDRAW) {
    carry_out_window_resize();
    record.code = static_cast<std::int16_t>(EVENT_CODE_REDRAW);
    // The hover highlight is taken back before the repaint draws over it.
    draw_rubber_box(0, 0, 0, 0, 0, 0);
    repnt();
    return EVENT_CODE_REDRAW;
  }
  fill_record(record, code, event.x, event.y);
  return code;
}

// ---- The pause poll ----

namespace {

// The pause poll, the window system's events delivered first when `deliver`.
void poll_pause(std::int32_t& code, bool deliver) {
  code = EVENT_CODE_POINTER;
  if (!window_exists()) return;
  if (pause_held) {
    while (!window_event_waiting()) pump_message();
  } else if (deliver) {
    QCoreApplication::processEvents();
  }
  // Only the pause, stop and go-on keys and buttons are taken: anything
  // else stays queued for the next prompt (keys typed ahead are not lost),
  // and a queued event lets a held pause go on.
  WindowEvent event;
  for (const std::int32_t key : {std::int32_t{'Q'}, std::int32_t{'q'}, EVENT_CODE_RIGHT}) {
    if (take_window_event_with_code(key, event)) {
      code = EVENT_CODE_RIGHT;
      pause_held = false;
      return;
    }
  }
  for (const std::int32_t key : {std::int32_t{'R'}, std::int32_t{'r'}, EVENT_CODE_MIDDLE}) {
    if (take_window_event_with_code(key, event)) {
      code = EVENT_CODE_BOTH;
      pause_held = false;
      return;
    }
  }
  for (const std::int32_t key : {std::int32_t{'P'}, std::int32_t{'p'}, EVENT_CODE_LEFT}) {
    if (take_window_event_with_code(key, event)) {
      code = EVENT_CODE_LEFT;
      pause_held = true;
      return;
    }
  }
}

}  // namespace

void poll_pause_event(std::int32_t& code) { poll_pause(code, true); }
void poll_pause_event_delivered(std::int32_t& code) { poll_pause(code, false); }
