// The pen widths and the Gerber aperture that stroked fills and heavy dashes
// use, read from the plot settings.
#include "engine/display/arc_strokes.h"
#include "engine/display/output_devices.h"
#include "output/block_plotst.h"

float stroked_fill_pen_width(std::int32_t device) {
  return device == DEVICE_GERBER ? PLOTST.aperture_width : PLOTST.fill_pen_width;
}

float weight_pen_width(std::int32_t weight) {
  if (weight < 8) return 0.0f;
  const std::int32_t entry = (weight - 8) / 2 + 2;  // counted from 1
  constexpr auto entries = static_cast<std::int32_t>(sizeof PLOTST.weight_pen_widths / sizeof(float));
  return entry <= entries ? PLOTST.weight_pen_widths[entry - 1] : 0.0f;
}

float& gerber_aperture_selected() { return PLOTST.gerber_aperture_size; }
