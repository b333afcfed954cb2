// The repaint's device: the abort key of the graphics window, and the choice
// of device.
#include "engine/views/repaint_device.h"

#include "engine/window/cursor.h"

namespace {
DisplayRepaintDevice display_device;
RepaintDevice* current_device = nullptr;
}  // namespace

void DisplayRepaintDevice::register_abort() { register_abort_key(); }
bool DisplayRepaintDevice::poll_abort() { return poll_abort_key() != 0; }
void DisplayRepaintDevice::unregister_abort() { unregister_abort_key(); }

RepaintDevice& repaint_device() { return current_device != nullptr ? *current_device : display_device; }

RepaintDevice* set_repaint_device(RepaintDevice* device) {
  RepaintDevice* previous = current_device;
  current_device = device;
  return previous;
}
