// A box of the status line filled by the screen layer.
#pragma once

#include <cstdint>

// Fills the inside of a box record (words 1, 2, 3 and 6 are x0, y0, x1, y1,
// engine pixels) in an engine colour.
void draw_status_box(const std::int32_t* box, std::int32_t colour);
