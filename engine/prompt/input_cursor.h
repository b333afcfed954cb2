// The pointer position the input reader uses (EVTREC.x, EVTREC.y: x in
// window pixels, y counted from the top of the graphics window) and the
// graphics height word (VIEWST.window_height). Snapping the cursor to the
// grid sets the position; the pointer then moves there.
#pragma once

#include <cstdint>

// input_cursor_position set: EVTREC.x and EVTREC.y become (x, y), so that
// the reader's next synthetic move draws its echo there, and the pointer on
// the screen moves there too (not without a display).
// Reads ICNTL.no_display. Writes EVTREC.x, EVTREC.y.
void set_input_cursor_position(std::int32_t x, std::int32_t y);
// The height of the graphics window in pixels (VIEWST.window_height).
std::int32_t graphics_height();
