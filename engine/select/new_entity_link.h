// What follows a new or changed entity: the command again (repeat mode) or
// the display pass of the entity's type, which draws it and then re-enters
// the command at its step.
//
// eg08  next command after a new entity
#pragma once

#include <cstdint>

// created_id_list: the ids of the entities one multi-entity construction
// made. Its first word is also display_code, the code that the input wait's
// zoom request leaves for the link it enters.
extern std::int32_t created_id_list[512];
inline std::int32_t& display_code = created_id_list[0];

// eg08, next command after a new entity: id is the entity made (0 none; -n
// the first n ids of the display list are to be drawn). Erases the prompt
// area once per input event, records the entity as the last one and
// transfers to CMDSTA.link in repeat mode, else to the link the entity's
// type names (pass 'R' for 0 and -n), with the extents boxes reset at the
// start of a run. Never returns.
// Reads CMDSTA.repeat_mode, CMDSTA.link, CMDSTA.display_mode,
// ICNTL.prompt_area_erased, ICNTL.batch_state. Writes ENTHDR.adcom_last_entity,
// CMDSTA.return_link, CMDSTA.pick_point_box, VIEWST.drawn_box,
// DSPSTA.command_abandoned, ICNTL.prompt_area_erased, ICNTL.batch_state
// (2 becomes 3), cursor_state_word (-1, handed to set_cursor_tracking).
[[noreturn]] void eg08(std::int32_t& id);
// eg08 for an id that is not a variable.
inline void eg08(std::int32_t&& id) { eg08(id); }

// The old image of entity `id` erased by its display pass (highlight mode 1,
// the display list redrawn), which enters the command again at `step`.
// Writes SYSMOD.highlight_mode, CMDSTA.list_redraw, CMDSTA.step; then eg08.
[[noreturn]] void erase_image_then(std::int32_t id, std::int32_t step);

// The link that follows a new entity of `type` (1-69); 0 for a type outside
// that range. Touches no shared words.
std::int32_t link_after_new_entity(std::int32_t type);
