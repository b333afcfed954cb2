// The engine's cursor: tracking, the crosshair drawn over the window's
// picture, shapes and the abort key.
#include "engine/window/cursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "engine/window/device_palette.h"
#include "engine/window/window_services.h"
#include "shell/device/graphics_device.h"
#include "shell/device/primitive_support.h"
#include "shell/device/raster.h"

std::int32_t cursor_tracking = 0;
std::int32_t cursor_mode = -1;
std::int32_t crosshair_half_length = 0;
std::int32_t cursor_shape = 0;

namespace {

// The crosshair lies over the picture the window shows, never in the
// canvas: drawn in exclusive-or into the canvas it inverted every line it
// crossed, so that a line under it looked deleted.
struct Crosshair {
  bool shown = false;
  QPoint horizontal[2];
  QPoint vertical[2];
  QRect bounds;  // the clip it is drawn within
  std::uint32_t rgb = 0;  // what the exclusive-or pen makes of the background
};
Crosshair crosshair;
// The pointer has left the engine's window: no crosshair is shown then,
// whatever the engine last drew.
bool pointer_outside = false;

void show_crosshair_change() {
  GraphicsDevice* device = graphics_device();
  if (device) device->canvas_changed = true;
}

Qt::CursorShape shape_shown = Qt::ArrowCursor;

bool abort_key_registered = false;
int abort_presses = 0;

// Over the engine's window the system cursor is hidden while the engine
// tracks the pointer; elsewhere the window system shows its own.
void refresh_window_cursor() {
  GraphicsDevice* device = graphics_device();
  if (!device || !device->window) return;
  device->window->setCursor(cursor_tracking == 1 ? Qt::BlankCursor : shape_shown);
}

int kept(std::int64_t v) {
  constexpr std::int64_t limit = std::int64_t{1} << 30;
  return static_cast<int>(std::clamp(v, -limit, limit));
}

}  // namespace

void set_cursor_tracking(std::int32_t mode) {
  if (mode < 0 || mode == cursor_mode) return;
  if (mode == 0 || mode == 2) {
    cursor_tracking = 0;
    refresh_window_cursor();
  } else if (mode == 1) {
    cursor_tracking = 1;
    refresh_window_cursor();
    if (GraphicsDevice* device = graphics_device(); device && device->window) device->window->setFocus();
  }
  cursor_mode = mode;
}

void move_pointer_to(std::int32_t x, std::int32_t y) {
  GraphicsDevice* device = graphics_device();
  if (!device || !device->window) return;
  QCursor::setPos(device->window->mapToGlobal(QPoint(x, y)));
}

void set_crosshair_size(std::int32_t n) {
  if (n != 0) {
    crosshair_half_length = n;
    return;
  }
  QSize screen(1024, 768);
  if (QScreen* s = QGuiApplication::primaryScreen()) screen = s->geometry().size();
  crosshair_half_length = std::max(screen.width(), screen.height());
}

void draw_crosshair(std::int32_t x, std::int32_t y, std::int32_t flag) {
  QImage* canvas = window_canvas();
  if (!canvas || (flag != 0 && flag != 1)) return;
  ensure_drawing_mode(MODE_CROSSHAIR);
  if (flag == 1) {
    if (!crosshair.shown) return;
    crosshair.shown = false;
    show_crosshair_change();
    return;
  }
  std::int64_t half = crosshair_half_length;
  crosshair.horizontal[0] = QPoint(kept(x - half), kept(y));
  crosshair.horizontal[1] = QPoint(kept(x + half), kept(y));
  crosshair.vertical[0] = QPoint(kept(x), kept(y - half));
  crosshair.vertical[1] = QPoint(kept(x), kept(y + half));
  crosshair.bounds = clip_bounds(*canvas, window_context.clip);
  crosshair.rgb =
      (resolve_colour(window_context.pen.colour, RasterOp::Xor) ^ shown_palette().engine_rgb(0)) & 0xFFFFFFu;
  crosshair.shown = true;
  show_crosshair_change();
}

void paint_crosshair(QPainter& painter) {
  if (!crosshair.shown || pointer_outside) return;
  painter.save();
  painter.setClipRect(crosshair.bounds);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(QColor::fromRgb(crosshair.rgb), 0));
  // Each line leaves out its last pixel, as every thin line of the device does.
  painter.drawLine(crosshair.horizontal[0], crosshair.horizontal[1] - QPoint(1, 0));
  painter.drawLine(crosshair.vertical[0], crosshair.vertical[1] - QPoint(0, 1));
  painter.restore();
}

void note_pointer_outside_window(bool outside) {
  if (outside == pointer_outside) return;
  pointer_outside = outside;
  GraphicsDevice* device = graphics_device();
  if (crosshair.shown && device && device->window) device->window->update();
}

bool crosshair_is_shown() { return crosshair.shown; }

void set_cursor_shape(std::int32_t kind) {
  switch (kind) {
    case 1: shape_shown = Qt::WaitCursor; break;
    case 2: shape_shown = Qt::CrossCursor; break;
    case -1: shape_shown = cursor_shape == 2 ? Qt::CrossCursor : Qt::WaitCursor; break;
    default: shape_shown = Qt::ArrowCursor; break;
  }
  if (kind != -1) cursor_shape = kind;
  refresh_window_cursor();
}

void register_abort_key() {
  abort_key_registered = true;
  abort_presses = 0;
}

std::int32_t poll_abort_key() {
  // Lets the window system deliver keys pressed since the last poll.
  if (graphics_device()) QCoreApplication::processEvents();
  if (abort_presses == 0) return 0;
  --abort_presses;
  return 1;
}

void unregister_abort_key() {
  abort_key_registered = false;
  abort_presses = 0;
}

bool abort_key_is_registered() { return abort_key_registered; }

bool note_abort_key_press(bool control, char letter) {
  if (!abort_key_registered || !control || letter != 'X') return false;
  ++abort_presses;
  return true;
}

void reset_cursor_state() {
  crosshair = Crosshair{};
  pointer_outside = false;
  cursor_tracking = 0;
  cursor_mode = -1;
  shape_shown = Qt::ArrowCursor;
  unregister_abort_key();
}
