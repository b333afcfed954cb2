// The attribute bar's view spins: "Work:" steps the view the user works in
// through the layout's views, "Const:" the construction view through the
// drawing's views. The bar leaves the spins to the event reader, which runs
// them between two events.
#pragma once

#include <cstdint>

// The 0-based layout position the Work spin goes to from `current` among
// `count` views: a positive change the previous (the last after the first),
// a negative one the next (the first after the last); `current` itself for
// a change of 0. Touches no shared words.
std::int32_t stepped_work_position(std::int32_t current, std::int32_t count, std::int32_t change);
// The view number the Const spin goes to from `number` among `defined`
// views: a positive change one down (below 1 the last), a negative one up
// (past the last 1). Touches no shared words.
std::int32_t stepped_construction_number(std::int32_t number, std::int32_t defined, std::int32_t change);

// The Work spin: the layout's next or previous view becomes the one worked
// in, and the views are drawn again through the repaint link (no return);
// nothing with a single view. Reads VIEWST.view_table, VIEWST.view_count,
// VIEWST.current_view. Writes VIEWST.layout_number, current_view,
// active_slot, active_pan, viewport_code; CMDSTA.pick_refresh, pass_mode;
// DSPSTA.rebuild_display_list; display_code.
void spin_work_view(std::int32_t change);
// The Const spin: the next or previous view number becomes the work view;
// the grid of a single view is drawn again on the new plane (no return)
// and the view vectors are shown again. Reads VIEWST.defined_views,
// VIEWST.view_count, SYSMOD.grid_on, CMDSTA.vector_display,
// CMDSTA.display_mode. Writes VIEWST.work_view.
void spin_construction_view(std::int32_t change);
