// The repaint's device: the abort key and the pause poll of the graphics
// window, and the choice of device.
#include "engine/views/repaint_device.h"

#include "engine/window/cursor.h"
#include "engine/window/event_reader.h"

namespace {
DisplayRepaintDevice display_device;
RepaintDevice* current_device = nullptr;
}  // namespace

void DisplayRepaintDevice::register_abort() { register_abort_key(); }
bool DisplayRepaintDevice::poll_abort() { return drawing_loop_stop_requested(); }

bool drawing_loop_stop_requested() {
  // The abort key's poll lets the window system deliver what came since
  // the last poll; the pause poll then looks at the same events (a walk
  // polls every 20 entities, and each delivery costs a system call).
  if (poll_abort_key() != 0) return true;
  std::int32_t code = EVENT_CODE_POINTER;
  poll_pause_event_delivered(code);
  return code == EVENT_CODE_RIGHT;
}
void DisplayRepaintDevice::unregister_abort() { unregister_abort_key(); }

RepaintDevice& repaint_device() { return current_device != nullptr ? *current_device : display_device; }

RepaintDevice* set_repaint_device(RepaintDevice* device) {
  RepaintDevice* previous = current_device;
  current_device = device;
  return previous;
}
