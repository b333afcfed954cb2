// The fast screen strokes of whole redraws: plain lines and model-view arcs
// drawn from the store's data with the screen pen kept, wholly visible
// geometry straight into the screen vertex buffer or with the window's arc
// and circle primitives, the rest through the stroke output pipeline.
#pragma once

#include <cstdint>

// The screen pen of the current entity: colour (ENTHDR.colour, + 9 above 6;
// 7 and 14 under SYSMOD.highlight_mode 1 and 2), width ENTHDR.weight and
// line font ENTHDR.field_26_31, each set only when it differs from its
// cache, the pending screen polyline flushed first. Writes
// DSPSCR.screen_colour, DSPSCR.screen_width, DSPSCR.line_style_set.
void set_fast_screen_pen();

// Line entity `id` (header fields in ENTHDR) in mode 2, the model view
// being the view drawn (only the diagonal scale terms of
// VIEWST.world_to_pixel, quick tests against DSPSCR.clip_box), or mode 3,
// another view (full projection, tests against VIEWST.pixel_box). Wholly
// inside: one segment into the vertex buffer, DSPSTA.entity_visible 1, and
// in the active view the middle pixel as its pick position in the header;
// beyond one edge: nothing (DSPSTA.entity_visible 0); otherwise the
// pipeline clips it. ENTHDR's pick fields are those stored (as every
// unpacking leaves them): a pick pixel found as stored is not stored again.
// Reads VIEWST, CMDSTA.pass_view, SYSMOD.menu_mode, drag_redraw. Writes
// DSPSTA, CMDSTA.stroke_buffer, SYSMOD.screen_overlay,
// VIEWST.entity_to_pixel, VIEWST.pixel_box and the pen caches.
//
// The output pipeline is made ready for the entity unless `prepared`: the
// line before was drawn here, answered true, and nothing has drawn since nor
// changed what the preparation reads (the model view's projection, the
// screen box, the layout's words). True when the line went wholly inside or
// beyond the screen, which leaves the preparation's words as it set them.
bool draw_view_markers(std::int32_t id, std::int32_t mode, bool prepared = false);

// Arc entity `id` whose view is the model view and the view drawn. Equal
// angles mark it suppressed (ENTHDR.flag_22, stored); a circle's pixel box
// wholly inside the screen box draws it with the window's arc or circle
// primitive (filled for fill field 1), partly inside as chords through the
// pipeline, wholly outside not at all. Reads CMDSTA.display_tolerance,
// VIEWST.screen_scale, VIEWST.window_height, ATTMOD.highlight_mode.
// Writes what draw_view_markers writes and ICNTL.stroke_position.
void draw_arc_markers(std::int32_t id);
