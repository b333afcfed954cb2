// Test support for the graphics device: one application object for the
// test program, settings in a temporary folder, and a fixture that opens the
// engine's window and closes it again.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/window/layer_messages.h"

// Makes the application object (once) and points the settings at a fresh
// folder.
void ensure_application();
// Empties the settings file.
void clear_settings();

// The boxes shown while a test runs, answered with `answer`.
struct BoxRecorder {
  struct Box {
    LayerBox kind;
    std::string text;
    std::string caption;
  };
  std::vector<Box> boxes;
  LayerAnswer answer = LayerAnswer::Ok;
  BoxRecorder();
  ~BoxRecorder();
};

class DeviceTest : public ::testing::Test {
 protected:
  static constexpr int WIDTH = 320;
  static constexpr int HEIGHT = 240;

  void SetUp() override;
  void TearDown() override;
  static QImage& canvas();
  static std::uint32_t pixel(int x, int y);  // 0xRRGGBB at window coordinates
  static std::uint32_t engine_colour(int n);  // 0xRRGGBB of an engine colour
  // Window pixels that differ from the background.
  static std::vector<QPoint> drawn_pixels();

  BoxRecorder boxes;
};

// The engine's window for a test whose fixture is another one (a store,
// views or display fixture): open() and close() around what it draws.
struct PictureWindow : DeviceTest {
  void TestBody() override {}
  void open() { SetUp(); }
  void close() { TearDown(); }
  using DeviceTest::canvas;
  using DeviceTest::drawn_pixels;
  using DeviceTest::engine_colour;
  using DeviceTest::HEIGHT;
  using DeviceTest::pixel;
  using DeviceTest::WIDTH;
};
