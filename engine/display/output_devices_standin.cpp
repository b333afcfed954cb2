// Stand-in until the device hook is built: the device hook writes nothing
// (an installed observer still sees each call).
#include "engine/display/output_devices.h"

void skip_display_hook(const float (&point)[3], std::int32_t pen_code, std::int32_t attribute) {
  if (OutputDeviceObserver* o = output_device_observer()) o->on_hook(point, pen_code, attribute);
}
