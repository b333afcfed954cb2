// Display-control command.
#pragma once

#include <cstdint>

struct DspctlBlock {
  std::int32_t rotation_direction;  // -1 clockwise, +1 counterclockwise
  float pan_zoom_percent;  // pan and zoom step of the shaded view, percent of the view
  float rotation_angle;  // rotation step of the shaded view, degrees
  std::int32_t repeat_factor;  // times each pan, zoom or rotate step is applied
};

extern DspctlBlock DSPCTL;
