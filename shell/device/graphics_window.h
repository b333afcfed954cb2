// The widget the engine draws in. Its paint only shows the canvas; a
// resize, the close button and keys are left for the event reader.
#pragma once

#include <QMargins>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <functional>

class GraphicsWindow : public QWidget {
 public:
  explicit GraphicsWindow(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

// The main frame makes the engine's window as its child in the Windows
// interface; without a frame the window is a top-level window of its own.
using MainFrameFactory = std::function<GraphicsWindow*(std::int32_t show_command)>;
void set_main_frame_factory(MainFrameFactory factory);

// Where the pointer is, in the engine's window (window coordinates).
QPoint pointer_in_window();

// True when the engine's window is a top-level window of its own (no frame,
// so no accelerators stand before its keys).
bool window_without_frame();

// Where a top-level window goes: its client rectangle for a frame whose
// corner is asked at `frame_at` around a client of `client`, with the
// window manager's `frame` margins, so that the frame lies inside
// `available` (the client shrunk to fit, the corner moved in). Touches no
// widget.
QRect placed_client_rect(QPoint frame_at, QSize client, QMargins frame, QRect available);

// The top-level `window` moved and sized from the kept placement words
// (window_x, window_y: the frame's corner; window_width, window_height:
// the client), kept inside the available area of its screen with its frame
// and title bar.
void place_top_level(QWidget& window);

// The placement of a top-level window as it is kept: the frame's corner and
// the client size of its normal (not maximized) geometry.
QRect kept_placement(const QWidget& window);
