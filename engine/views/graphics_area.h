// The graphics area of the engine's window, computed from the window size.
#pragma once

#include <array>
#include <cstdint>

// The lower-left corner of the graphics area for a window: (5, 5) in dialog
// mode, otherwise beside the menu panel (display mode 9) or above the modal
// banner when one is shown. Reads ICNTL.dialog_mode, CMDSTA.display_mode,
// SYSMOD.status_line.
std::array<std::int32_t, 2> graphics_area_origin(std::int32_t char_width, std::int32_t line_height);

// resize_graphics_area: recomputes VIEWST.screen_min/max from the window
// size (1024 x 768 without a display), re-places the prompt rows, sets the
// window layer's clip and title, then by mode: 0 lays the views out again
// and fits; 1 or 2 keeps the picture and scales it with the area (2 comes
// back as 1); -1 only moves the area (comes back as 0). Writes VIEWST (area,
// zoom, zoom_shift and what the layout writes), DSPSTA.rebuild_display_list.
void resize_graphics_area(std::int32_t& mode);
