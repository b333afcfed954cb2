// Entity sets on the store: the bulk-delete candidates, curve chains followed
// from a picked curve or ordered from a given list, and the highlighting of an
// entity with the members of its group or composite curve.
//
// eu18  chain the curves that join a picked curve end to end
#pragma once

#include <cstdint>

// Collects the entities the chosen bulk-delete item (CMDSTA.reply - 4, 1-6;
// a reply below 5 reuses the mode of the previous run) removes, one id a word,
// into a word stream at CMDSTA.work_area_start[1]. `buffer` is the caller's
// one-block stream buffer (CMDSTA.block_words words); its first word is set
// before the stream is opened. The count goes to CONWRK.pick_list[0]; nothing
// is deleted here, because deleting would end the walk.
// Reads CMDSTA.reply, CMDSTA.type_mask, CMDSTA.class_mask, DSPSTA.walk_all
// (restored). Writes CONWRK.pick_list[0], CMDSTA.key_status.
void run_delete_command(std::int32_t* buffer);

// eu18, chain from a picked curve: list[0] holds the picked curve; `count`
// holds the list's capacity on entry and the number of ids chained (the picked
// one included) on return. The chain grows from the end of the curve nearer
// the cursor until it comes back to the other end, no curve continues it or
// the list is full; each curve added is selected and highlighted.
// Reads CMDSTA.cursor_pixel, CMDSTA.type_mask, CMDSTA.class_mask,
// CMDSTA.chord_tolerance, VIEWST.zoom_ratio. Writes selection flags.
void eu18(std::int32_t* list, std::int32_t& count);

// Reorders the `count` ids of `list` into a chain that starts at the list's
// first line (type 2); `count` becomes the chain's length.
// Reads CMDSTA.cursor_pixel, CMDSTA.chord_tolerance, VIEWST.zoom_ratio.
void order_composite_curve_ids(std::int32_t* list, std::int32_t& count);

// Highlights (ICNTL.select_mode 1) or restores (0) entity |id| and, for a
// group or composite curve, each member; strings get their segment marks. A
// positive id also sets or clears its selected flag.
// Reads ICNTL.select_mode, ATTMOD.highlight_mode, CMDSTA.repeat_mode.
// Writes ENTHDR.selected, ADCOM.selection_count.
void highlight_entity_and_members(std::int32_t id);
