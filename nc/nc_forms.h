// Key-in forms of the NC commands built from their fields (kind word and
// label), asked through the form editor.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

struct NcField {
  std::int32_t kind;  // form kind word: bit 0 an integer field, the other bits as the form editor reads them
  std::string_view label;  // at most 10 characters
};

// Asks `fields` as one form (ig03): integer fields take ints[0], ints[1], ...
// and real fields reals[0], reals[1], ... in field order, edited in place.
// The answer is in CMDSTA.key_status and CMDSTA.reply as the editor leaves
// them: false after the back key. At most 12 fields.
bool ask_nc_form(std::span<const NcField> fields, std::int32_t* ints, float* reals);
// A form of the one field `field` preset with `value`: false after the back
// key, `value` kept; else true, the value typed (or kept) in `value`.
bool ask_nc_real(NcField field, float& value);
bool ask_nc_integer(NcField field, std::int32_t& value);

// The fields of key-in link 149's form in key-in state `state` (an empty
// form for state 3), the field counts of states 4 and 5 chosen by the first
// construction parameter. Touches no shared words.
std::span<const NcField> nc_key_in_fields(std::int32_t state, std::int32_t first_parameter);

// The NC commands' other prompts. Each answer is in CMDSTA.key_status (below
// 0 an answer, 0 back, above 0 done) and CMDSTA.reply (the option chosen; 1
// yes, 2 no).
//
// One option of the `count` '*'-ended options under `title` (ig02).
void ask_nc_menu(std::string_view title, std::int32_t count, std::string_view options);
// A yes/no question (ig04).
void ask_nc_question(std::string_view question);
// A text on the message line (ig01).
void show_nc_message(std::string_view text);
// A notice of up to three lines ('/' between them) that waits for a key.
void show_nc_notice(std::string_view lines);
// Whether the last prompt was answered: yes to a question, or any option.
inline bool nc_answered_yes(std::int32_t key_status, std::int32_t reply) { return key_status < 0 && reply == 1; }
// Whether a menu of `count` options was answered with one of them (then
// `reply`): not back, not done, no reply outside the options.
inline bool nc_menu_answered(std::int32_t key_status, std::int32_t reply, std::int32_t count) {
  return key_status < 0 && reply >= 1 && reply <= count;
}
// Whether a yes/no question was answered yes or the done key went on.
inline bool nc_yes_or_done(std::int32_t key_status, std::int32_t reply) {
  return key_status > 0 || nc_answered_yes(key_status, reply);
}

// The questions the milling commands share, each answered in place:
//
// The rough passes of `kind` (1 depth, 2 side): their count, at most 5 -
// kind, into NCSTATE.base_passes (side_passes), and the distance of each
// into NCSTATE.depth_steps (side_steps), taken only when the user went on;
// false when the user backed out.
bool ask_rough_passes(std::int32_t kind);
// The part's thickness, from 0, in a field of form kind `kind`, into
// NCSTATE.thickness; false when the user backed out.
bool ask_nc_thickness(std::int32_t kind);
// The entry (13) or retract (14) mode and its point (NCSTATE.entry_mode and
// entry_point, or retract_mode and retract_point); false when the user
// backed out.
bool ask_entry_retract_mode(std::int32_t which);

// The entity selection of the NC commands, and its answer.
//
// Every line font and class passes, only the types of the four type-mask
// words `types` (CMDSTA.type_mask); then the selection request ig10(most,
// mode, ids_at, list). The caller keeps the step the selection comes back to
// first. Never returns.
[[noreturn]] void pick_nc_entities(const std::array<std::int32_t, 4>& types, std::int32_t most, std::int32_t mode,
                                   std::int32_t ids_at, std::int32_t list);
// The step after a selection came back: `done` for the done key, `back` for
// the back key, `again` when nothing was picked; nullopt when CMDSTA.reply
// entities were picked, which the caller takes. Reads CMDSTA.key_status and
// CMDSTA.reply.
std::optional<std::int32_t> step_after_pick(std::int32_t done, std::int32_t back, std::int32_t again);
// The entity a one-entity selection or pick gave: 0 for the back or done
// key or an entity no longer in the drawing. Reads CMDSTA.key_status and
// CMDSTA.reply.
std::int32_t nc_picked_entity();
// The ids of the CMDSTA.reply entities picked (at most `most`), listed from
// CONWRK word `ids_at` + 1.
std::vector<std::int32_t> nc_picked_ids(std::int32_t most, std::int32_t ids_at);
