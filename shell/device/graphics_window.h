// The widget the engine draws in. Its paint only shows the canvas; a
// resize, the close button and keys are left for the event reader.
#pragma once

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
