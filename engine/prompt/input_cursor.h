// The pointer position the input reader uses: x in pixels, y counted from
// the top of the graphics window (or as the screen mapping counts it when
// CMDSTA.screen_kind is 18), and the height of the graphics window. Snapping
// the cursor to the grid writes the position; the input layer then moves the
// pointer there.
#pragma once

#include <cstdint>

std::int32_t* input_cursor_position();
std::int32_t& graphics_height();
