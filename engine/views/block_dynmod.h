// Dynamic view modals.
#pragma once

#include <cstdint>

struct DynmodBlock {
  float pan_zoom_fraction;
  std::int32_t repeat_factor;
};

extern DynmodBlock DYNMOD;
