// Graphics window size and the last cursor and tablet positions.
#pragma once

#include <cstdint>

struct ScrwinBlock {
  std::int32_t width;  // graphics window width in pixels (1024 without display)
  std::int32_t height;  // graphics window height in pixels (768 without display)
  std::int32_t cursor_x;  // window pixel x of the cursor at the last event
  std::int32_t cursor_y;  // window pixel y of the cursor at the last event, from the top
  std::int32_t tablet_x;  // digitizer x of the last tablet event
  std::int32_t tablet_y;  // digitizer y of the last tablet event

  // Other names of words above; new code uses the storage name.
  static std::int32_t& wait_mode;  // = EVTREC.position_request
};

extern ScrwinBlock SCRWIN;
