// Shared block ZOOMMD: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct ZoommdBlock {
  std::int32_t no_rescale_prompt;
};

extern ZoommdBlock ZOOMMD;
