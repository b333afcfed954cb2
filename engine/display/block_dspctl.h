// Display-control command.
#pragma once

#include <cstdint>

struct DspctlBlock {
  std::int32_t rotation_direction;  // -1 clockwise, +1 counterclockwise
  float pan_zoom_percent;
  float rotation_angle;
  std::int32_t repeat_factor;
};

extern DspctlBlock DSPCTL;
