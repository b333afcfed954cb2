// Lines carried across the graphics area or a viewport.
//
// The extending routines take a 3-D line (x1, y1, z1, x2, y2, z2) in model
// coordinates, carry its infinite extension across a screen rectangle of the
// current view moved 2 pixels inwards on every side, and give back in place
// the two points where it leaves that rectangle, in model coordinates: the
// first point on the rectangle's left side (or its bottom, for a line
// upright in the view), the second on the opposite side, each moved along
// the line onto the top or bottom where the side crossing lies beyond them.
#pragma once

// Against the graphics area (VIEWST.screen_min to VIEWST.screen_max); each
// end keeps its own depth in the current view.
void clip_line_to_graphics_area(float line[6]);
// Against the box of the current viewport (its entry of VIEWST.view_table),
// depths interpolated along the line.
void clip_line_to_viewport(float line[6]);
// For the viewport being drawn in a multi-view layout (CMDSTA.pass_view): its
// view is made the current view for the time of the call, and the line is
// extended across the whole graphics area, depths interpolated.
void clip_line_in_drawn_viewport(float line[6]);
// A 2-D segment (x1, y1, x2, y2) in current-view coordinates: its ends that
// lie outside the graphics area (not inset) are moved along it onto the
// border, in place. A segment upright or level in the view whose ends both
// fall onto one border is stretched to the opposite border when the current
// entity is an unbounded line (ENTHDR.flag_23).
void clip_segment_to_graphics_area(float seg[4]);
