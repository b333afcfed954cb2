// Dynamic view modals.
#pragma once

#include <cstdint>

struct DynmodBlock {
  float pan_zoom_fraction;  // pan and zoom step as a fraction of the view (keyed in as a percentage, 0.2 at start)
  std::int32_t repeat_factor;  // times each dynamic view step is applied (1 at start)
};

extern DynmodBlock DYNMOD;
