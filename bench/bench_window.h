// The window the screen benchmarks draw into: the program's main window on
// Qt's offscreen platform, WIDTH x HEIGHT pixels, its viewport the whole of it.
#pragma once

#include <QCoreApplication>

#include "engine/exec/block_icntl.h"
#include "engine/window/drawing_modes.h"
#include "engine/window/main_window.h"
#include "engine/window/window_layer.h"
#include "shell/engine_application.h"

namespace bench {

inline constexpr int WIDTH = 1024;
inline constexpr int HEIGHT = 768;

// `name` is the program's name, as its command line would give it.
inline void open_window(char* name) {
  static int argc = 1;
  static char* argv[] = {name, nullptr};
  static EngineApplication* application = nullptr;
  if (application == nullptr) application = new EngineApplication(argc, argv);
  ICNTL.display_type = 8;
  window_x = 0;
  window_y = 0;
  window_width = WIDTH;
  window_height = HEIGHT;
  show_command = SHOW_NORMAL;
  create_main_window("drawing");
  QCoreApplication::processEvents();
  set_viewport_clip(0, 0, WIDTH, HEIGHT);
}

}  // namespace bench
