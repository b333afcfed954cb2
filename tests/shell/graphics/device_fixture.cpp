// The graphics tests' application object, settings folder and window fixture.
#include "tests/shell/graphics/device_fixture.h"

#include <QApplication>
#include <cstdlib>
#include <filesystem>

#include "engine/exec/block_icntl.h"
#include "engine/store/saved_state.h"
#include "engine/window/device_palette.h"
#include "engine/window/drawing_modes.h"
#include "engine/window/main_window.h"
#include "engine/window/window_events.h"
#include "platform/settings/settings_store.h"
#include "shell/device/graphics_device.h"
#include "shell/engine_application.h"
#include "tests/support/run_program.h"

// Sets up what the window tests share: one application per process with its settings in a
// temporary folder, a recorder for message boxes, and a fixture that opens a fresh window for each
// test and reads its canvas. The folder variables are set before the application is made, and argc
// and argv are static because Qt keeps using them.
void ensure_application() {
  static testsupport::TempDir* settings_dir = nullptr;
  static int argc = 1;
  static char name[] = "test_shell_graphics";
  static char* argv[] = {name, nullptr};
  if (!settings_dir) {
    settings_dir = new testsupport::TempDir();
    setenv("XDG_CONFIG_HOME", (settings_dir->path() / "user").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (settings_dir->path() / "system").c_str(), 1);
    new EngineApplication(argc, argv);
  }
}

void clear_settings() {
  std::error_code ignored;
  // The error code keeps a missing file from throwing.
  std::filesystem::remove(settings::user_settings_file(), ignored);
}

BoxRecorder::BoxRecorder() {
  // The handler holds this object's address, so the destructor has to take it out again. The texts
  // are copied because the views may not outlast the call.
  set_layer_box_handler([this](LayerBox kind, std::string_view text, std::string_view caption) {
    boxes.push_back({kind, std::string(text), std::string(caption)});
    return answer;
  });
}

BoxRecorder::~BoxRecorder() { set_layer_box_handler(nullptr); }

void DeviceTest::SetUp() {
  ensure_application();
  clear_settings();
  // The engine's blocks and window size are set before the window is created from them.
  ICNTL = IcntlBlock{};
  ICNTL.display_type = 8;
  SYSMOD = SysmodBlock{};
  window_x = 0;
  window_y = 0;
  window_width = WIDTH;
  window_height = HEIGHT;
  large_font_word = 0;
  show_command = SHOW_NORMAL;
  create_main_window("drawing");
  ASSERT_TRUE(graphics_device_exists());
  QCoreApplication::processEvents();
  set_viewport_clip(0, 0, window_width, window_height);
  // Comes last, to drop the events that opening the window caused.
  clear_window_events();
}

void DeviceTest::TearDown() {
  shut_down_window_layer();
  clear_window_events();
}

QImage& DeviceTest::canvas() { return graphics_device()->canvas; }

// Masks off the alpha byte, leaving a colour to compare with the palette's.
std::uint32_t DeviceTest::pixel(int x, int y) { return canvas().pixel(x, y) & 0xFFFFFF; }

std::uint32_t DeviceTest::engine_colour(int n) { return shown_palette().engine_rgb(n); }

// Scans row by row, so the points come ordered by y, then x.
std::vector<QPoint> DeviceTest::drawn_pixels() {
  std::vector<QPoint> drawn;
  std::uint32_t background = engine_colour(0);
  for (int y = 0; y < canvas().height(); ++y)
    for (int x = 0; x < canvas().width(); ++x)
      if (pixel(x, y) != background) drawn.emplace_back(x, y);
  return drawn;
}

// The font configuration library keeps some of its tables to the end of the
// process; that is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
