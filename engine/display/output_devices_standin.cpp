// Stand-in until the file-device stroke dispatch, the plot routine and the
// device writers are built: device strokes, attribute codes and the device
// hook write nothing (an installed observer still sees each call).
#include "engine/display/output_devices.h"

void draw_to_output_device(float x, float y, std::int32_t pen_code) {
  if (OutputDeviceObserver* o = output_device_observer()) o->on_stroke(x, y, pen_code);
}

void send_device_code(std::int32_t device, float x, float y, std::int32_t code) {
  if (OutputDeviceObserver* o = output_device_observer()) o->on_code(device, x, y, code);
}

void send_plot_colour(const char (&name)[4], float colour) {
  if (OutputDeviceObserver* o = output_device_observer()) o->on_plot_colour(name, colour);
}

void skip_display_hook(const float (&point)[3], std::int32_t pen_code, std::int32_t attribute) {
  if (OutputDeviceObserver* o = output_device_observer()) o->on_hook(point, pen_code, attribute);
}
