// Lines carried across the graphics area or a viewport.
#pragma once

// The infinite line through the two model points (x1, y1, z1, x2, y2, z2)
// cut to the box of the current viewport, in place, depths interpolated.
void clip_line_to_viewport(float line[6]);
