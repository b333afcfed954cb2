// Line strokes: one straight line (entity type 2, or a segment handed over by
// another stroke routine) as output strokes on the current device, with its
// line font as software dashes, device dashes or the screen's dashed pen.
#pragma once

#include <cstdint>

// Draws one line. `id` non-zero: the current entity (ENTHDR unpacked, data
// resident), real words 2-7 its end points in its view; the routine begins
// and flushes the entity's output. `id` 0: the segment is in
// CMDSTA.stroke_buffer (start x, y, z, end x, y, z in the coordinates of
// ENTHDR.view) and the caller has begun the output and lifted the pen.
// Reads ENTHDR, DSPSTA, CMDSTA (output_target, zclip_on, pass_view, link,
// units_scale), VIEWST (entity_to_pixel, pixel_box, view_table, layout_on,
// screen_scale, plot_scale, model_view), SYSMOD (device, highlight_mode,
// menu_mode, dash_lengths, dot_length), ICNTL (windows_host, video_kind,
// dash_position), drag_redraw. Writes CMDSTA.extents_min/extents_max,
// CMDSTA.stroke_buffer, VIEWST.off_screen_box, DSPSTA.clipped,
// DSPSTA.pen_down, DSPSTA.entity_visible, SYSMOD.screen_overlay,
// ICNTL.stroke_position, DSPSCR.
void draw_line_entity(std::int32_t& id);

// Widens CMDSTA.extents_min/extents_max by a point, axis by axis.
void widen_extents(const float p[3]);
