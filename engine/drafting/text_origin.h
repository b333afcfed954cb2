// Where a drafting text goes and, for dimensions whose text the user types,
// what it says: the step shared by every drafting prompting routine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

// The text origin modes (CMDSTA.text_origin_mode).
enum TextOriginMode : std::int32_t {
  ORIGIN_CROSSHAIR = 1,
  ORIGIN_KEY_IN = 2,
  ORIGIN_DELTA = 3,
  ORIGIN_AUTOMATIC = 4,
};

// The steps of the text-origin machine (CONWRK.text_step).
enum TextStep : std::int32_t {
  TEXT_STEP_START = 1,
  TEXT_STEP_MODE_MENU = 2,
  TEXT_STEP_CROSSHAIR = 3,
  TEXT_STEP_KEY_IN = 4,
  TEXT_STEP_PICK = 5,
  TEXT_STEP_DELTA = 6,
  TEXT_STEP_DECISION = 7,
  TEXT_STEP_TEXT = 8,
};

// How a call of the machine ended: the origin (and text) complete (done 1),
// or the user answered back or done without a choice (done 0), which the
// caller treats as backing out of its text step.
enum class TextOriginAnswer { COMPLETE, BACK, DONE };

// The most characters a keyed dimension text holds.
inline constexpr std::int32_t TEXT_ENTRY_CAPACITY = 250;
// The separator of keyed text lines.
inline constexpr char TEXT_LINE_SEPARATOR = 127;

// locate_drafting_text: goes on from CONWRK.text_step (1 before the first
// call). Results: CONREAL.real_params words 1-3 (the origin in work-view
// coordinates), CONWRK.text_pixel, and the character count in integer
// parameter 2 (CONWRK.int_params[1]; -1: the builder computes the text) with
// the keyed characters from parameter 3. A pick of
// the reference of a delta leaves through the selection links, which enter
// the caller again at its step; the caller then calls this again.
// Reads CMDSTA.text_origin_mode, CMDSTA.auto_dimensions,
// CMDSTA.drafting_code, CONWRK.prompt_kind, CONWRK.dim_kind,
// SYSMOD.text_justification, CONWRK.text_alignment, CMDSTA.last_text_coords,
// CMDSTA.last_text_delta, CMDSTA.work_depth. Writes CONWRK.text_step,
// CMDSTA.text_origin_mode, CMDSTA.last_text_coords, CMDSTA.last_text_delta,
// CMDSTA.option_word, SYSMOD.position_wait, SYSMOD.menu_mode.
TextOriginAnswer locate_drafting_text();

// The prefix or suffix question of a dimension, asked only while
// ATTMOD.prefix_prompt is 1 ("Prompt During Creation"): "Key In Prefix" or,
// with a prefix shown as the title, "Key In New Prefix" (the same for the
// suffix). An answer with a non-blank character replaces the text, blanks
// only empty it, an empty answer keeps it. Reads and writes ATTMOD prefix
// and suffix words.
enum class AffixStep { ANSWERED, NOT_ASKED, BACK, DONE };
AffixStep ask_dimension_affix(bool prefix);

// One element picked for a dimension: the selection links enter the
// command again at `step` with the pick's answer. `position_wait` 1 shows
// the cursor readout while it waits.
[[noreturn]] void ask_dimension_pick(std::int32_t step, std::int32_t position_wait = 1);

// The text move of dimension `id`: "Indicate Position" on the work plane at
// the depth of its real word `depth_word`, and the move (below) entered.
// Returns when there is nothing to move (no such entity, an edge-on work
// plane) or the user answered back or done: the command starts again.
void offer_text_move(std::int32_t id, std::size_t depth_word, std::int32_t step);

// The step after a drafting entity's store: the entity just stored
// (ENTHDR.adcom_last_entity) becomes the one laid out after a move, and
// "Adjust Location As Necessary" is shown. Returns its id. Writes
// CONWRK.layout_entity.
std::int32_t take_stored_for_layout();

// The text move of dimension `id` (offer_text_move above) when it is still
// of one of the types of `kinds`, with that type's depth word.
struct MovableDimension {
  std::int32_t type;
  std::size_t depth_word;
};
void offer_dimension_text_move(std::int32_t id, std::initializer_list<MovableDimension> kinds, std::int32_t step);

// The text of drafting entity `id` moves to `at`: the position goes to
// CONREAL.real_params words 1-3, the entity is erased and drawn again
// through eg08, which enters the command at `step`; a replace record "R"
// is journalled first.
[[noreturn]] void move_drafting_text(std::int32_t id, const float at[3], std::int32_t step);
// The picture of drafting entity `id` taken off the screen at once
// (erase_entity_image), `id` made the last entity and the command entered
// again at `step`. The display pass that then draws the entity where it
// now lies draws the views whole at its end, so that the curves and texts
// the old picture crossed are whole again.
[[noreturn]] void erase_drafting_image_then(std::int32_t id, std::int32_t step);
// The command's layout step after a move: the words set back, the entity
// laid out again in `mode` around the indicated position (link 99); `step`
// is where the command waits for the next move.
[[noreturn]] void lay_out_moved_text(std::int32_t id, std::int32_t mode, std::int32_t step);
// Drafting entity `id` laid out again in `mode` around the position its text
// was moved to (the display draws it there), highlight and list redraw off.
void lay_out_at_new_location(std::int32_t id, std::int32_t mode);

// The question of the crosshair step: "Indicate Text Center" and "Indicate
// Text End" for centred and right-justified text of codes 33, 35, 37, 38 and
// the note-from-file command (link 103), "Indicate Text Start" otherwise.
// Touches no shared words.
std::string_view text_position_question(std::int32_t drafting_code, std::int32_t link, std::int32_t justification);

// The keyed lines joined with the line separator, cut to the capacity.
// Touches no shared words.
struct KeyedText {
  std::string_view text() const { return {chars, static_cast<std::size_t>(count)}; }
  bool add_line(std::string_view line);  // false when the line was empty
  char chars[TEXT_ENTRY_CAPACITY] = {};
  std::int32_t count = 0;
};
