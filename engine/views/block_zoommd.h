// Zoom modals.
#pragma once

#include <cstdint>

struct ZoommdBlock {
  std::int32_t no_rescale_prompt;  // 0 ask before an automatic rescale
};

extern ZoommdBlock ZOOMMD;
