// Geometry scratch array (word k, counted from 1, is words[k - 1]) and the
// plot offset divisor. Reals are single precision.
#pragma once

#include <cstdint>

struct GeoscrBlock {
  float words[1024];  // scratch reals: a working copy of an entity's real data, or an analysis dialog's results
  float offset_divisor;  // 1.0, or CMDSTA.metric_offset_factor for metric drawings
};

extern GeoscrBlock GEOSCR;
