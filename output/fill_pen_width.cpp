// The pen widths that space stroked fills, read from the plot settings.
#include "engine/display/arc_strokes.h"
#include "engine/display/output_devices.h"
#include "output/block_plotst.h"

float stroked_fill_pen_width(std::int32_t device) {
  return device == DEVICE_GERBER ? PLOTST.aperture_width : PLOTST.fill_pen_width;
}
