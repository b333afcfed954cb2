// Shared block SCRWIN: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct ScrwinBlock {
  std::int32_t cursor_x;
  std::int32_t cursor_y;
  std::int32_t height;
  std::int32_t tablet_x;
  std::int32_t tablet_y;
  std::int32_t wait_mode;
  std::int32_t width;
};

extern ScrwinBlock SCRWIN;
