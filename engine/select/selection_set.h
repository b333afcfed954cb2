// The selection set: the entities whose header carries the selected flag
// (header word 2 bit 16), their count, and the pick filter masks.
//
// eg01   empty the set, restoring the look of every selected entity
// eg01a  the same, also when only ICNTL.selection_pending says an entity
//        was added
// eg02   the pick filter masks all on or all off
// eg07   add one entity to the set or take it out
//
// A selected entity is shown in one of two styles (ATTMOD.highlight_mode, the
// highlight-by-redraw word):
// 1 drawn in the highlight appearance (gru12a), 0 marked by the XOR selection
// marker at its marker position (header word 4), a line/arc string by a
// marker at the midpoint of every segment. A group or composite curve is
// shown by its members; only it carries the selected flag.
#pragma once

#include <cstddef>
#include <cstdint>

// eg07, add or take out: mode above 0 adds entity `id` (nothing is drawn:
// the caller shows it selected), mode 0 or below takes it out and restores
// its look. Adding a selected entity or taking out an unselected one changes
// nothing. Reads ATTMOD.highlight_mode. Writes ENTHDR,
// ENTHDR.adcom_selection_count, ICNTL.selection_pending (1 on adding).
void eg07(std::int32_t id, std::int32_t mode);

// eg01, empty the set: every selected entity is restored and its flag
// cleared, in one walk of the store (a second walk that also takes hidden,
// blanked and subordinate entities, DSPSTA.walk_all 1, when the first did
// not find them all).
// Reads ATTMOD.highlight_mode, SYSMOD.menu_mode (5: each entity is also
// redrawn normally). Writes ENTHDR, ENTHDR.adcom_selection_count (0); keeps
// ICNTL.selection_pending.
void eg01();

// eg01a, empty the set after outside additions: as eg01, but it also runs
// when the count is 0 while ICNTL.selection_pending is set, and then restores
// only the first selected entity it finds. Writes ENTHDR.adcom_selection_count and
// ICNTL.selection_pending (both 0).
void eg01a();

// eg02, pick filter masks: v nonzero sets every bit of CMDSTA.type_mask and
// CMDSTA.class_mask, 0 clears them all.
void eg02(std::int32_t v);
// The next pick admits only the entity types `types` of type-mask word
// `word`: the other words and every class shut, as eg02(0) leaves them.
// Writes CMDSTA.type_mask and CMDSTA.class_mask.
void pick_only_types(std::size_t word, std::int32_t types);

// Shows entity `id` selected in the style in force (a group or composite
// curve by its members), as the selection driver does after adding it.
void show_selection_look(std::int32_t id);

// The midpoint markers of line/arc string `id`: marker kind 1 when a string
// is drawn selected, kind 8 when its selection or visibility changes. Both
// draw the same XOR box, so one call removes what the other drew.
void mark_string_segment_midpoints(std::int32_t id);
void remark_string_midpoints(std::int32_t id);
