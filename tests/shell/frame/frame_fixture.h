// Test support: the frame around the engine's window, opened in dialog mode
// on a 900 x 640 window, and closed again.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstring>

#include "engine/exec/block_icntl.h"
#include "engine/store/saved_state.h"
#include "engine/window/main_window.h"
#include "engine/window/window_events.h"
#include "shell/device/graphics_window.h"
#include "shell/frame/main_frame.h"
#include "tests/shell/graphics/device_fixture.h"

inline void open_test_frame() {
  ensure_application();
  ICNTL.display_type = 8;
  ICNTL.dialog_mode = 1;
  SYSMOD = SysmodBlock{};
  std::memset(VIEWST.drawing_name, ' ', sizeof VIEWST.drawing_name);
  window_width = 900;
  window_height = 640;
  show_command = SHOW_NORMAL;
  install_main_frame();
  create_main_window("drawing");
  ASSERT_TRUE(the_frame);
  QCoreApplication::processEvents();
  clear_window_events();
}

inline void close_test_frame() {
  if (the_frame) shut_down_window_layer();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  set_main_frame_factory(nullptr);
  clear_window_events();
}
