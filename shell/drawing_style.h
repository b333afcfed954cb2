// Drawing colour and line style of the graphics device.
#pragma once

#include <cstdint>

// Pen and brush colour of both drawing modes from an engine colour number.
void set_drawing_colour(std::int32_t colour);
// 0 solid, 1 dash, 2 dot.
void set_line_style(std::int32_t style);
