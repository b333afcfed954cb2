// Snapping the cursor to the grid of the work plane.
#pragma once

// Moves the cursor pixel to the nearest grid node of the work plane.
void snap_cursor_to_grid();
