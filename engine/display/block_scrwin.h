// Graphics window size and the last cursor and tablet positions.
#pragma once

#include <cstdint>

struct ScrwinBlock {
  std::int32_t width;  // graphics window width in pixels (1024 without display)
  std::int32_t height;  // graphics window height in pixels (768 without display)
  std::int32_t cursor_x;  // window pixel of the cursor at the last event (y down)
  std::int32_t cursor_y;
  std::int32_t tablet_x;
  std::int32_t tablet_y;
  std::int32_t wait_mode;
};

extern ScrwinBlock SCRWIN;
