// Shared block DSPCTL: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct DspctlBlock {
  std::int32_t pan_zoom_percent;
  std::int32_t repeat_factor;
  std::int32_t rotation_angle;
  std::int32_t rotation_direction;
};

extern DspctlBlock DSPCTL;
