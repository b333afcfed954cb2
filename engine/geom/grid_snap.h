// Snapping the cursor to the grid of the work plane.
#pragma once

#include <cstdint>

// Moves CMDSTA.cursor_pixel to the nearest grid node of the work plane (kept
// inside the graphics area): the node goes to SYSMOD.grid_point and the
// pointer is moved there.
void snap_cursor_to_grid();
// Snaps a pixel to the nearest grid node in place and returns the node's
// work-view x, y; nothing else changes.
void snap_pixel_to_grid(std::int32_t pixel[2], float out[2]);
