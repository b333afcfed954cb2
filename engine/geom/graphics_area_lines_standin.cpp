// Stand-in until the lines across the graphics area are built: the line
// keeps its two points.
#include "engine/geom/graphics_area_lines.h"

void clip_line_to_viewport(float /*line*/[6]) {}
