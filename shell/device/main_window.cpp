// The main window: its widget, canvas and bitmaps, size, title and close question.
#include "engine/window/main_window.h"

#include <QApplication>
#include <QBasicTimer>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimerEvent>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/display/block_scrwin.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/version_text.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/saved_state.h"
#include "engine/views/graphics_area.h"
#include "engine/window/cursor.h"
#include "engine/window/device_palette.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/drawing_choosers.h"
#include "engine/window/drawing_modes.h"
#include "engine/window/layer_messages.h"
#include "engine/window/text_fonts.h"
#include "engine/window/window_events.h"
#include "engine/window/window_services.h"
#include "shell/device/event_reader.h"
#include "shell/device/graphics_device.h"
#include "shell/device/graphics_window.h"
#include "shell/device/raster.h"

std::int32_t flip_height = 660;
std::int32_t resized_flag = 0;
std::int32_t line_height = 0;
std::int32_t text_descent = 0;
std::int32_t char_width = 0;
std::int32_t text_charset = 0;
std::int32_t large_font_word = -1;
std::int32_t menu_save_top = 660;
std::int32_t colour_mode = 0;

namespace {

constexpr const char* PROGRAM_CAPTION = "CAD Vek";
constexpr int MIN_WINDOW_SIDE = 200;
constexpr int MENU_COLUMNS = 40;
constexpr int MENU_LINES = 30;
constexpr int DRAWING_NAME_BYTES = 28;

std::unique_ptr<GraphicsDevice> device_instance;
MainFrameFactory frame_factory;

// A size word raised to the least and lowered to the greatest, compared
// without sign (a negative size counts as too large).
std::int32_t clamp_side(std::int32_t value, std::int32_t greatest) {
  auto u = static_cast<std::uint32_t>(value);
  if (u < static_cast<std::uint32_t>(MIN_WINDOW_SIDE)) return MIN_WINDOW_SIDE;
  if (u > static_cast<std::uint32_t>(greatest)) return greatest;
  return value;
}

void clamp_window_size() {
  QSize screen(1024, 768);
  if (QScreen* s = QGuiApplication::primaryScreen()) screen = s->availableGeometry().size();
  window_width = clamp_side(window_width, std::max(MIN_WINDOW_SIDE, screen.width()));
  window_height = clamp_side(window_height, std::max(MIN_WINDOW_SIDE, screen.height()));
}

// The frame a window manager puts around a window not shown yet: more than
// the usual borders and title bar, so that the guess keeps the frame inside.
const QMargins GUESSED_FRAME(8, 40, 8, 8);

// The frame margins of `window`: the window manager's once it has framed
// the window, else the guess.
QMargins frame_margins(const QWidget& window) {
  const QRect frame = window.frameGeometry(), client = window.geometry();
  if (!window.isVisible() || frame == client) return GUESSED_FRAME;
  return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                  frame.bottom() - client.bottom());
}

constexpr const char* FRAME_KEEPER = "frame keeper";

// Watches a top-level window from its show until the window manager has
// framed it (the frame's size comes after the show, with no event), then
// moves a frame that lies off the available area back onto it, and goes.
class FrameKeeper : public QObject {
 public:
  explicit FrameKeeper(QWidget* window) : QObject(window), window_(window) { setObjectName(FRAME_KEEPER); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Show && !timer_.isActive()) {
      looks_ = 0;
      timer_.start(LOOK_EVERY_MS, this);
    }
    return QObject::eventFilter(watched, event);
  }
  void timerEvent(QTimerEvent* event) override {
    if (event->timerId() != timer_.timerId()) return;
    const bool framed = window_->frameGeometry() != window_->geometry();
    if (!framed && ++looks_ < MOST_LOOKS) return;
    timer_.stop();
    window_->removeEventFilter(this);
    if (framed && window_->isVisible() && !window_->isMaximized() && !window_->isMinimized()) keep_inside(*window_);
    deleteLater();
  }

 private:
  static constexpr int LOOK_EVERY_MS = 50;
  static constexpr int MOST_LOOKS = 100;  // five seconds: a window manager that frames nothing

  static void keep_inside(QWidget& window) {
    QScreen* screen = window.screen();
    if (!screen) return;
    const QMargins frame = frame_margins(window);
    const QRect frame_rect = window.frameGeometry();
    const QRect client = placed_client_rect(frame_rect.topLeft(), window.size(), frame, screen->availableGeometry());
    if (client.size() != window.size()) window.resize(client.size());
    const QPoint corner(client.x() - frame.left(), client.y() - frame.top());
    if (corner != frame_rect.topLeft()) window.move(corner);
  }
  QWidget* window_;
  QBasicTimer timer_;
  int looks_ = 0;
};

QSize screen_size() {
  if (QScreen* s = QGuiApplication::primaryScreen()) return s->geometry().size();
  return QSize(1024, 768);
}

QImage blank_image(QSize size) {
  if (size.isEmpty()) return QImage();
  QImage image(size, QImage::Format_RGB32);
  image.fill(QColor::fromRgb(shown_palette().engine_rgb(0)));
  return image;
}

std::string trimmed(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\0')) --end;
  return std::string(text.substr(0, end));
}

// Shows a prompt-table text in a prompt area.
void show_prompt_text(PromptArea area, std::string_view text) {
  PromptText<56> record(text);
  ig01(area, record);
}

}  // namespace

QRect placed_client_rect(QPoint frame_at, QSize client, QMargins frame, QRect available) {
  const int most_width = std::max(MIN_WINDOW_SIDE, available.width() - frame.left() - frame.right());
  const int most_height = std::max(MIN_WINDOW_SIDE, available.height() - frame.top() - frame.bottom());
  const QSize size(std::clamp(client.width(), MIN_WINDOW_SIDE, most_width),
                   std::clamp(client.height(), MIN_WINDOW_SIDE, most_height));
  const int outer_width = size.width() + frame.left() + frame.right();
  const int outer_height = size.height() + frame.top() + frame.bottom();
  // The right and bottom edges first, so that a frame larger than the area
  // keeps its title bar (top left) on it.
  const int x = std::max(std::min(frame_at.x(), available.x() + available.width() - outer_width), available.x());
  const int y = std::max(std::min(frame_at.y(), available.y() + available.height() - outer_height), available.y());
  return QRect(QPoint(x + frame.left(), y + frame.top()), size);
}

void place_top_level(QWidget& window) {
  QScreen* screen = QGuiApplication::screenAt(QPoint(window_x, window_y));
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) {
    window.resize(window_width, window_height);
    window.move(window_x, window_y);
    return;
  }
  const QMargins frame = frame_margins(window);
  const QRect client = placed_client_rect(QPoint(window_x, window_y), QSize(window_width, window_height), frame,
                                          screen->availableGeometry());
  window.resize(client.size());
  // The frame's corner is placed (the window manager adds its frame around
  // the client), where a geometry would place the client's. A window whose
  // native window exists already takes a move as the client's position.
  const QPoint corner(client.x() - frame.left(), client.y() - frame.top());
  if (QWindow* native = window.windowHandle(); native && !window.isVisible())
    native->setFramePosition(corner);
  else
    window.move(corner);
  // Not every window manager places the frame's corner where it was asked
  // for: once the frame is known it is checked, and moved in, once.
  if (!window.findChild<QObject*>(FRAME_KEEPER, Qt::FindDirectChildrenOnly))
    window.installEventFilter(new FrameKeeper(&window));
}

QRect kept_placement(const QWidget& window) {
  const QRect normal = window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry();
  const QPoint corner = window.frameGeometry().topLeft() - window.geometry().topLeft();
  return QRect(normal.topLeft() + corner, normal.size());
}

GraphicsDevice* graphics_device() { return device_instance.get(); }

bool graphics_device_exists() { return device_instance != nullptr; }

bool window_without_frame() { return device_instance && device_instance->common_interface; }

void set_main_frame_factory(MainFrameFactory factory) { frame_factory = std::move(factory); }

GraphicsWindow::GraphicsWindow(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
}

void GraphicsWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (device_instance && device_instance->window == this) {
    painter.drawImage(0, 0, device_instance->canvas);
    paint_crosshair(painter);
  }
}

void GraphicsWindow::resizeEvent(QResizeEvent*) {
  if (!device_instance || device_instance->window != this) return;
  // Mapping the window sends its size once more: only a new size is a resize,
  // which clears the prompt area for the repaint.
  if (width() == window_width && height() == window_height && device_instance->canvas.size() == size()) return;
  resized_flag = 1;
  window_width = width();
  window_height = height();
  flip_height = window_height;
  QImage& canvas = device_instance->canvas;
  if (canvas.size() != size()) {
    QImage grown = blank_image(size());
    if (!grown.isNull() && !canvas.isNull())
      copy_pixels(canvas, canvas.rect(), grown, QPoint(0, 0), grown.rect(), false);
    canvas = grown;
  }
  device_instance->canvas_changed = true;
  request_window_repaint();
}

void GraphicsWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange && isWindow() && isMinimized()) setWindowTitle(PROGRAM_CAPTION);
  QWidget::changeEvent(event);
}

void GraphicsWindow::closeEvent(QCloseEvent* event) {
  // The engine leaves through its own commands once it has the request.
  event->ignore();
  request_window_close();
}

void GraphicsWindow::keyPressEvent(QKeyEvent* event) {
  QString text = event->text();
  char letter = 0;
  if (event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
    letter = static_cast<char>('A' + (event->key() - Qt::Key_A));
  if (note_abort_key_press((event->modifiers() & Qt::ControlModifier) != 0, letter)) return;
  QWidget::keyPressEvent(event);
}

QPoint pointer_in_window() {
  if (!device_instance || !device_instance->window) return QPoint(0, 0);
  return device_instance->window->mapFromGlobal(QCursor::pos());
}

void create_main_window(std::string_view name) {
  if (device_instance || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  clamp_window_size();
  // The engine learns its display type here: the depth it settled on at
  // start (the display's, or the one the command line asked for).
  if (ICNTL.display_depth > 0) ICNTL.display_type = ICNTL.display_depth;
  colour_mode = ICNTL.display_type < 4 ? 1 : ICNTL.display_type;
  load_text_fonts();

  device_instance = std::make_unique<GraphicsDevice>();
  GraphicsWindow* window = nullptr;
  bool windows_interface = ICNTL.dialog_mode == 1 && frame_factory;
  if (windows_interface) {
    window = frame_factory(show_command);
    device_instance->common_interface = false;
  }
  if (!window) {
    window = new GraphicsWindow();
    window->setWindowTitle(PROGRAM_CAPTION);
    // The frame's corner goes to the kept position, so its title bar shows.
    place_top_level(*window);
  }
  device_instance->window = window;
  install_event_reader(*window);
  window_width = window->width();
  window_height = window->height();
  flip_height = window_height;
  if (ICNTL.dialog_mode == 1 && !name.empty() && name[0] == ' ') {
    QPoint at = pointer_in_window();
    post_window_event('1', at.x(), at.y());
  }

  device_instance->canvas = blank_image(window->size());
  apply_menu_font(large_font_word != 0);
  create_engine_palette();
  device_instance->back_bitmap = blank_image(screen_size());
  device_instance->back_bitmap.fill(Qt::black);
  recreate_menu_bitmap();
  device_instance->canvas.fill(QColor::fromRgb(shown_palette().engine_rgb(0)));
  // The frame showed its graphics child before the engine knew the window:
  // the size it got then (its resize events went nowhere) reaches the engine
  // as the first resize.
  if (!device_instance->common_interface && window->isVisible()) {
    resized_flag = 1;
    request_window_repaint();
  }
  // Keys go to the graphics area from the start, not to the first field of
  // the attribute bar.
  window->setFocus(Qt::OtherFocusReason);

  if (device_instance->common_interface) {
    // Without a display the window stays hidden.
    if (ICNTL.no_display == 1)
      window->hide();
    else if (show_command == SHOW_MAXIMIZED)
      window->showMaximized();
    else if (show_command == SHOW_MINIMIZED || ICNTL.start_iconic == 1)
      window->showMinimized();
    else
      window->show();
    window->update();
  }
}

void get_window_size(std::int32_t& width, std::int32_t& height) {
  width = window_width;
  height = window_height;
  flip_height = window_height;
  // The engine flips its y about the same height.
  SCRWIN.width = window_width;
  SCRWIN.height = window_height;
}

void has_pending_message(std::int32_t& answer) {
  if (device_instance) QCoreApplication::processEvents();
  answer = window_event_waiting() ? 1 : 0;
}

std::string title_for_drawing(std::string_view name) {
  std::string drawing = trimmed(name);
  if (drawing.empty()) drawing = "(Untitled)";
  return drawing + " -- CAD Vek Design and Drafting Software - Version " + get_file_version();
}

void set_title_drawing_name(std::string_view name) {
  if (!device_instance || !device_instance->window) return;
  std::string title = title_for_drawing(name);
  device_instance->window->window()->setWindowTitle(
      QString::fromLatin1(title.data(), static_cast<qsizetype>(title.size())));
}

std::string drawing_file_label(std::string_view name28, std::int32_t sheet) {
  std::string_view name = name28.substr(0, DRAWING_NAME_BYTES);
  bool named = name.size() >= 4 && (name[0] != 0 || name[1] != 0 || name[2] != 0 || name[3] != 0);
  if (!named) return "(Untitled)";
  std::string label = trimmed(name);
  if (sheet != 0) return label + "_" + std::to_string(sheet) + ".dwg";
  return label + ".dwg";
}

std::int32_t ask_save_changes(std::int32_t saved_answer, std::int32_t discard_answer) {
  if (SYSMOD.drawing_modified == 0) return discard_answer;
  char name[DRAWING_NAME_BYTES] = {};
  std::memcpy(name, &VIEWST.drawing_name, std::min(sizeof name, sizeof VIEWST.drawing_name));
  std::int32_t sheet = static_cast<std::int32_t>(VIEWST.sheet_number);
  std::string label = drawing_file_label(std::string_view(name, sizeof name), sheet);

  show_prompt_text(MESSAGE_AREA, "Save the Drawing Modifications?");
  show_prompt_text(HINT_AREA, "Save your edits or discard them");
  LayerAnswer answer = show_layer_box(LayerBox::YesNoCancel, label, "Save the Drawing Modifications?");
  if (answer == LayerAnswer::No) return discard_answer;
  if (answer != LayerAnswer::Yes) return 0;
  bool has_name = sheet != 0 || std::any_of(std::begin(name), std::end(name), [](char c) { return c != 0; });
  if (has_name) return saved_answer;
  return choose_drawing_save_as() != 0 ? saved_answer : 0;
}

void shut_down_window_layer() {
  if (!device_instance) return;
  QPointer<QWidget> window = device_instance->window;
  QWidget* placed = window ? window->window() : nullptr;
  if (placed) {
    // The frame's corner, as the start-up places it.
    const QRect kept = kept_placement(*placed);
    save_window_placement(kept.x(), kept.y(), kept.width(), kept.height(), placed->isMaximized());
  }
  std::fflush(nullptr);
  flush_gdi_caches();
  flush_font_cache();
  delete_viewport_clip();
  delete_text_fonts();
  delete_engine_palette();
  reset_cursor_state();
  reset_primitive_state();
  reset_event_reader();
  bool common = device_instance->common_interface;
  device_instance.reset();
  if (!common && placed && placed != window) placed->close();
  delete window.data();
}

void close_window_layer() { shut_down_window_layer(); }

void recreate_menu_bitmap() {
  if (!device_instance) return;
  device_instance->menu_bitmap = blank_image(QSize(MENU_COLUMNS * char_width, MENU_LINES * line_height));
  clear_menu_bitmap();
}

void update_graphics_window() {
  // Only a changed canvas is shown again: an update of its own would wake the
  // waiting event loop, and the wait would turn into a busy loop.
  if (!device_instance || !device_instance->window || !device_instance->canvas_changed) return;
  device_instance->canvas_changed = false;
  device_instance->window->update();
}

void carry_out_window_resize() {
  if (resized_flag == 0) return;
  delete_viewport_clip();
  std::int32_t keep_picture = 1;
  resize_graphics_area(keep_picture);
  resized_flag = 0;
  draw_crosshair(0, 0, 1);
}

void carry_out_window_close() {
  std::int32_t answer = ask_save_changes(1, -1);
  if (answer == 0) return;
  QPoint at = pointer_in_window();
  auto post = [&at](std::int32_t code) { post_window_event(code, at.x(), at.y()); };
  if (CMDSTA.link != LINK_DRAWING_MANAGEMENT) {
    for (std::int32_t code : {6, int{'4'}, answer == 1 ? int{'1'} : int{'2'}, int{'1'}, int{'2'}}) post(code);
  } else {
    for (char code : {'[', '[', '[', '5'}) post(code);
  }
}
