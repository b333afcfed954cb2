// Nearest-entity picking: the entity under the cursor, as the user sees it.
#pragma once

#include <cstdint>

// Results of a pick in another viewport of a layout of more than two views.
extern std::int32_t pick_view_switched;  // 1 when the pick switched to the viewport under the cursor
extern float pick_depth;  // depth of the picked curve point in the current view
extern float previous_pick_depth;  // pick_depth before the last view-switching pick

// Finds the acceptable entity nearest to the cursor: walks the entities from
// the newest, passes over those the filters refuse and measures the others
// in pixels; of equally near ones the newest wins, and a hit within 1 pixel
// ends the walk. On acceptance `id` is the entity, CMDSTA.pick_pending 0 and
// ENTHDR.adcom_pick_distance its distance; otherwise `id` and CMDSTA.pick_pending
// are unchanged. With more than two viewports the viewport under the cursor
// is searched, and after a curve is picked there the cursor is moved onto it
// as the current view shows it.
// Reads CMDSTA.cursor_pixel, CMDSTA.pick_point_box (the cursor in view
// coordinates), the masks CMDSTA.type_mask and CMDSTA.class_mask,
// ICNTL.select_mode, CMDSTA.skip_selected, CMDSTA.pick_exclude,
// ICNTL.property_pick_only, SYSMOD.pick_members_only, SYSMOD.position_key,
// CMDSTA.previous_link, CMDSTA.sub_item, CMDSTA.modal_bits, VIEWST.work_view,
// ICNTL.range_pick, ICNTL.crosshair_limit, ICNTL.crosshair_size, the view
// table. Writes ENTHDR.adcom_pick_distance, ENTHDR.adcom_pick_hit, CMDSTA.pick_pending,
// CMDSTA.cursor_pixel (view switch), ENTHDR; DSPSTA.walk_all and the view
// words are restored.
void pick_nearest_entity(std::int32_t& id);

// Whether the pick masks admit an entity of `type` drawn in line font
// `line_font`: its type bit, or for the curves of types 2, 3, 4, 5, 8 and 11
// the bit line_font + 1 of the first class-mask word while that word is
// positive. Auxiliary (subordinate) entities never pass. Touches no shared
// words.
bool passes_pick_masks(std::int32_t type, std::int32_t line_font, bool auxiliary, const std::int32_t type_mask[4],
                       const std::int32_t class_mask[2]);

// Whether the entity of `type` whose header eu02 left in ENTHDR passes the
// parallel-view rule of picks and scans: while CMDSTA.modal_bits has bit
// value 16, an entity of types 3 to 9 outside the work view passes only in a
// view parallel to it (arcs always for the mirror command).
// Reads CMDSTA.modal_bits, CMDSTA.previous_link, ENTHDR.view, VIEWST.work_view.
bool passes_parallel_view_rule(std::int32_t type);
