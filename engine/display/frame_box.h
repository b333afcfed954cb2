// The frame box of the screen layer: a rectangle outline around a hovered
// menu box.
#pragma once

#include <cstdint>

// Style 2 draws the frame with corners (x1, y1, x2, y2; y upward), style 1
// removes the frame drawn there.
void draw_frame_box(std::int32_t style, const std::int32_t corners[4]);
