// The graphics device behind the engine's window (Qt side): the canvas the
// window shows, the off-screen bitmaps and the window context's font.
#pragma once

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <cstdint>

struct DeviceFont {
  QFont font;
  std::int32_t escapement = 0;  // tenths of a degree, counter-clockwise
  std::int32_t extra_spacing = 0;  // pixels added after each character
};

struct GraphicsDevice {
  QPointer<QWidget> window;  // the engine's window (graphics_window)
  QImage canvas;  // what the window shows; every primitive draws here
  QImage back_bitmap;  // screen-sized: saved view, background and drag images
  QImage menu_bitmap;  // what the text menu covers
  DeviceFont font;  // the window context's font
  bool common_interface = true;  // a window of its own rather than the frame's child
  bool canvas_changed = true;  // drawn on since the window last asked to show it
};

// The device from create_main_window to shut_down_window_layer, else null.
GraphicsDevice* graphics_device();

// The crosshair over the window's picture (the canvas is left as it is),
// while the engine shows it and the pointer is over the window.
class QPainter;
void paint_crosshair(QPainter& painter);
// The pointer left the engine's window (true) or came back over it.
void note_pointer_outside_window(bool outside);
