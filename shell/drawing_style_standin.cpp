// Stand-in until the graphics device is built: there is nothing to draw with.
#include "shell/drawing_style.h"

void set_drawing_colour(std::int32_t) {}
void set_line_style(std::int32_t) {}
