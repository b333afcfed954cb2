// Shared block DSPSCR: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct DspscrBlock {
  std::int32_t clip_box;
  std::int32_t line_style_set;
  std::int32_t screen_colour;
  std::int32_t screen_width;
  std::int32_t tablet_no_device;
};

extern DspscrBlock DSPSCR;
