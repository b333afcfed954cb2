// The one road of the stroke routines' control calls to the device writers.
#include "engine/display/device_control.h"

#include <utility>

namespace {
// Empty until set_device_control_observer installs one; an empty std::function tests false, so
// calls then go straight to the writers.
DeviceControlObserver control_observer;
}

void send_device_control(std::int32_t device, float x, float y, std::int32_t code) {
  // Runs ahead of the switch, so it also sees calls for devices that no case takes, with values no
  // writer could yet have changed through its references.
  if (control_observer) control_observer(device, x, y, code);
  switch (device) {
    case DEVICE_PLOTTER: plot(x, y, code); break;
    case DEVICE_POSTSCRIPT: write_postscript_stroke(x, y, code); break;
    case DEVICE_PDF: write_pdf_stroke(x, y, code); break;
    case DEVICE_INTERLEAF: write_interleaf_stroke(x, y, code); break;
    case DEVICE_GERBER: write_gerber_stroke(x, y, code); break;
    case DEVICE_MIF: write_mif_element(x, y, code); break;
    default: break;
  }
}

DeviceControlObserver set_device_control_observer(DeviceControlObserver observer) {
  return std::exchange(control_observer, std::move(observer));
}
