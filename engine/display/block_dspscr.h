// Screen drawing state of the display pipeline.
#pragma once

#include <cstdint>

struct DspscrBlock {
  float clip_box[4];  // screen box in view coordinates
  std::int32_t screen_colour;  // engine colour last set
  std::int32_t line_style_set;  // line font last set
  std::int32_t screen_width;  // weight last set
  std::int32_t tablet_no_device;  // 1 when the tablet port's name does not begin with "/dev" (line settings left alone)
};

extern DspscrBlock DSPSCR;
