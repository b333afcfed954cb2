// The observer of device output, which tests install.
#include "engine/display/output_devices.h"

namespace {
OutputDeviceObserver* observer = nullptr;
}  // namespace

OutputDeviceObserver* set_output_device_observer(OutputDeviceObserver* o) {
  OutputDeviceObserver* before = observer;
  observer = o;
  return before;
}

OutputDeviceObserver* output_device_observer() { return observer; }
