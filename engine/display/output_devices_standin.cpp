// Stand-in until the plot routine's colour text and the device hook are
// built: the plot colour code and the device hook write nothing (an installed
// observer still sees each call).
#include "engine/display/output_devices.h"

void send_plot_colour(const char (&name)[4], float colour) {
  if (OutputDeviceObserver* o = output_device_observer()) o->on_plot_colour(name, colour);
}

void skip_display_hook(const float (&point)[3], std::int32_t pen_code, std::int32_t attribute) {
  if (OutputDeviceObserver* o = output_device_observer()) o->on_hook(point, pen_code, attribute);
}
