// Cursor tracking, shapes, crosshair size and the abort key.
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "engine/window/cursor.h"
#include "engine/window/window_services.h"
#include "shell/device/graphics_device.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

// Drives the cursor and abort-key calls against a real window, which the base fixture opens for
// each test, and checks both the Qt cursor shown and the engine's global cursor state. Key presses
// are sent straight to the window, so they need no keyboard focus.
class CursorTest : public DeviceTest {
 protected:
  Qt::CursorShape shape() { return graphics_device()->window->cursor().shape(); }
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(graphics_device()->window, &event);
  }
};

TEST_F(CursorTest, TrackingHidesTheSystemCursorOverTheWindow) {
  ASSERT_EQ(cursor_mode, -1);
  set_cursor_tracking(1);
  EXPECT_EQ(cursor_tracking, 1);
  EXPECT_EQ(shape(), Qt::BlankCursor);
  // Repeating a mode keeps it, and the negative -3 below changes nothing either: the mode stays 1.
  set_cursor_tracking(1);
  EXPECT_EQ(cursor_mode, 1);
  set_cursor_tracking(-3);
  EXPECT_EQ(cursor_mode, 1);
  set_cursor_tracking(0);
  EXPECT_EQ(cursor_tracking, 0);
  EXPECT_EQ(shape(), Qt::ArrowCursor);
  // Mode 2 is stored as the mode but does not turn tracking on.
  set_cursor_tracking(2);
  EXPECT_EQ(cursor_mode, 2);
  EXPECT_EQ(cursor_tracking, 0);
}

TEST_F(CursorTest, ShapesAndTheKeptShape) {
  struct Case {
    std::int32_t first, then;
    Qt::CursorShape shown;
  };
  // A second value of -1 keeps the shape set before it; 5, which is no known shape, falls back to
  // the arrow.
  const Case cases[] = {
      {2, -1, Qt::CrossCursor},
      {1, -1, Qt::WaitCursor},
      {0, -1, Qt::WaitCursor},
      {2, 5, Qt::ArrowCursor},
  };
  for (const Case& c : cases) {
    set_cursor_shape(c.first);
    set_cursor_shape(c.then);
    EXPECT_EQ(shape(), c.shown) << c.first << " then " << c.then;
  }
  set_cursor_shape(2);
  EXPECT_EQ(cursor_shape, 2);
  set_cursor_shape(-1);
  EXPECT_EQ(cursor_shape, 2);
  // While tracking hides the cursor, a new shape must not bring it back.
  set_cursor_tracking(1);
  set_cursor_shape(1);
  EXPECT_EQ(shape(), Qt::BlankCursor);
}

TEST_F(CursorTest, CrosshairSizeZeroSpansTheScreen) {
  set_crosshair_size(25);
  EXPECT_EQ(crosshair_half_length, 25);
  set_crosshair_size(0);
  QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  // The longer side as half length reaches every edge from any point: 1920 on a 1920 by 1080
  // screen.
  EXPECT_EQ(crosshair_half_length, std::max(screen.width(), screen.height()));
}

TEST_F(CursorTest, AbortKeyCountsOnlyWhileRegistered) {
  press(Qt::Key_X, Qt::ControlModifier);
  register_abort_key();
  EXPECT_EQ(poll_abort_key(), 0);
  press(Qt::Key_X, Qt::NoModifier);
  EXPECT_EQ(poll_abort_key(), 0);
  // Two presses are counted and each poll takes one, so the polls give 1, 1 and then 0.
  press(Qt::Key_X, Qt::ControlModifier);
  press(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(poll_abort_key(), 1);
  EXPECT_EQ(poll_abort_key(), 1);
  EXPECT_EQ(poll_abort_key(), 0);
  // A press still waiting is dropped when the key is unregistered.
  press(Qt::Key_X, Qt::ControlModifier);
  unregister_abort_key();
  EXPECT_EQ(poll_abort_key(), 0);
}

}  // namespace
