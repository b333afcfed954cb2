// A box of the status line, outlined or filled by the screen layer.
#pragma once

#include <cstdint>

// Fills the box (x1, y1, x2, y2; y upward) in an engine colour.
void draw_status_box(const std::int32_t corners[4], std::int32_t colour);
