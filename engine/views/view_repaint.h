// The repaint of all views: one walk over the entities per view of the
// layout (per pen pass on a pen plotter), for the screen, the collecting
// pass of auto max-min, device output and the drawing layout sheet.
#pragma once

#include <cstdint>
#include <string>

// The routine that draws an entity of a type in the repaint walk.
enum class RepaintRoutine { NONE, PASS_ENTITY, LINE, ARC };
// Which routine the walk gives a type, and for pass entities the pass link
// whose dispatcher it is. Touches no shared words.
RepaintRoutine repaint_routine_of_type(std::int32_t type, std::int32_t& pass_link);

// The pen passes of a plot: the pens 0-15 used (pens_used[p] nonzero) and
// the fill pass order give the passes in order, each a pen or -1 for the
// fill pass. Touches no shared words.
struct PenPasses {
  std::int32_t count = 0;
  std::int32_t pass[17] = {};
};
PenPasses plot_pen_passes(const std::int32_t pens_used[16], std::int32_t fill_pass_order);

// repaint_views_step: called by the input wait. Writes ICNTL.walk_done;
// CMDSTA.redraw_request 0, -1, -2 repaints (and becomes 0), a positive one
// is counted up.
void repaint_views_step();

// repaint_all_views: the walk. Reads the view layout and the pass words
// (CMDSTA.output_target, DSPSTA.extents_pass, CMDSTA.active_view_only,
// SYSMOD.device, VIEWST.layout_on, ...); leaves every mapping word, pan
// and the graphics area as it found them, also on abort.
void repaint_all_views();
// The walk for callers that narrow it: `selected_only` draws only the
// entities of the selection set.
struct RepaintScope {
  bool selected_only = false;
};
void repaint_all_views(const RepaintScope& scope);

// finish_view_repaint: closes a walk.
void finish_view_repaint();

// The walk's device message for SYSMOD.device (reads CMDSTA.link), empty
// for a device without one.
std::string walk_device_prompt();
// "    Percent Complete" with `percent` written over its first four
// characters. Touches no shared words.
std::string walk_progress_text(std::int32_t percent);
// Copies the drawing-layout entity's data (VIEWST.layout_entity) once while
// the layout lasts; writes VIEWST.layout_views and VIEWST.layout_view_count.
void hold_drawing_layout_copy();
// Widens the x, y of CMDSTA.extents_min/extents_max by the stored windows of
// the layout's placed views, scaled and moved to their places on the sheet.
void widen_extents_by_placed_views();

// Forgets the held copy of the drawing-layout entity's data (a drawing was
// read, or the layout command stored a new entity).
void drop_drawing_layout_copy();
