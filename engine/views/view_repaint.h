// The repaint of all views: one walk over the entities per view of the
// layout (per pen pass on a pen plotter), for the screen, the collecting
// pass of auto max-min, device output and the drawing layout sheet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/display/display_passes.h"
#include "engine/store/opening_survey.h"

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

// The two walks that show a drawing just retrieved on the console, before
// the menu reset draws it whole (the front end's hand-over): the auto
// max-min's collecting walk, and the fit's repaint. While the first is
// expected, the next collecting walk takes the extents of the lines from
// the retrieve's survey instead of walking them; while the second is
// expected, the next repaint on the screen leaves its lines to the redraw
// that follows. Each holds where it gives every stored word, the extents
// and the console's lines as the walk would (see the .cpp), and for the
// next walk only; a walk of the other kind ends it as well.
void expect_opening_extents_walk();
void expect_opening_repaint_walk();
void end_opening_walks();

// Whether the box (x, y, z low and high) lies inside `clip` in x and y (as
// the fast lines test their ends in the drawn view's coordinates) and every
// point of it maps under the projection rows `m` (two rows of four, as
// VIEWST.entity_to_pixel) inside the pixel box `screen` (x, y low, x, y
// high) with half a pixel to spare below its high edges, allowing for the
// rounding of single-precision evaluation. Touches no shared words.
bool box_well_inside_view(const float low[3], const float high[3], const float m[8], const float clip[4],
                          const float screen[4]);

// What WalkProgress::advance answers, in order, when a walk of pass `pass`
// of `passes` advances `progress` entity by entity for the entities of ids
// `ids` (runs of ascending ids) with the fraction ((pass - 1) * total + id -
// 1024) / (passes * total) in single precision, the -1 answers left out;
// `progress` is left as that walk leaves it. Touches no shared words.
std::vector<std::int32_t> walk_progress_steps(const std::vector<IdRun>& ids, WalkProgress& progress, std::int32_t pass,
                                              std::int32_t passes, std::int32_t total);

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
