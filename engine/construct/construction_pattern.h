// The construction command pattern: the pieces every construction command's
// step machine is built from (picks, indicated positions, ending the command,
// handing the gathered input to the engine link) and the side codes by which
// an engine chooses among candidate points.
//
// Every construction command is three pieces that meet only through CONWRK,
// CONREAL and CMDSTA: the entry routine of its link (calls the prompting
// routine, then the operations menu), the prompting routine (a step machine
// on CMDSTA.step that either asks inside the prompt call or leaves for a pick,
// an error or the engine link) and the engine link's entry routine (computes,
// stores with eu11 or rewrites in place, ends with eg08, which re-enters the
// command at the step stored before the engine was called).
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/prompt_record.h"

// Side codes: an extreme of a set of candidate points (gm30 mode 1); a tie is
// settled on the next coordinate in the same sense.
enum SideCode : std::int32_t {
  SIDE_LARGEST_X = 1005,  // largest x
  SIDE_SMALLEST_X = 1006,  // smallest x
  SIDE_TOWARD_MINUS_X = 1007,  // direction mainly toward -x; selects the largest x
  SIDE_TOWARD_PLUS_X = 1008,  // direction mainly toward +x; selects the smallest x
  SIDE_TOWARD_MINUS_Y = 1009,  // direction mainly toward -y; selects the largest y
  SIDE_TOWARD_PLUS_Y = 1010,  // direction mainly toward +y; selects the smallest y
};

// Numbered messages of the construction commands (shown by link 50).
enum ConstructionError : std::int32_t {
  ERROR_NO_EXACT_INTERSECTION = 2,  // asks "Continue With Definition Anyway?"
  ERROR_RAISED_MESSAGE = 3,  // the counted message the routine left in raised_message
  ERROR_OUTSIDE_WORK_VIEW = 10,  // an intersected arc, conic or spline lies in another view
  ERROR_LINE_PARALLEL_TO_AXIS = 11,  // "On A Line" along an axis the line does not change on
  ERROR_NOT_POSITIVE = 24,  // a keyed value (radius, distance, size, count) of 0 or below
  ERROR_WORK_PLANE_EDGE_ON = 28,  // a position asked while the work plane is seen edge-on
};

// The side code of the direction a - b (x and y only), as
// side_code_of_direction of the segment (a, b). Stored by a construction that
// chose one of several candidates, so that re-creation (gm30 mode 1 with the
// code) selects the same one. Touches no shared words.
std::int32_t side_code_of_direction(const float a[2], const float b[2]);

// ---- Picks ----

// The chain of a multiple fillet or chamfer: the pick lists up to
// FILLET_CHAIN_MOST curve ids in the id list after entry FILLET_CHAIN_OFFSET.
constexpr std::int32_t FILLET_CHAIN_OFFSET = 201;
constexpr std::int32_t FILLET_CHAIN_MOST = 200;

// Sets the pick filter to admit exactly `types` (bit t mod 16 of
// CMDSTA.type_mask word t div 16); the other words are cleared.
// Writes CMDSTA.type_mask.
void set_pick_types(std::initializer_list<std::int32_t> types);

// Starts an entity pick for question `option_word` with the filter already
// set: CMDSTA.pick_echo 0, CMDSTA.input_kind 1, CMDSTA.pick_style
// `pick_style` (1 unless a command says otherwise), then a pick at the
// crosshair of `wanted` entities: ig10(wanted, 1, list_offset, extra). One
// entity comes back in CMDSTA.reply; several go to the id list entries
// list_offset + 1, + 2, ... (read them with listed_id), their count in
// CMDSTA.reply. A list pick asks with extra 1, so that a 2-D string does not
// end it after the first pick. Never returns: the selection links enter the
// command again at CMDSTA.step, which the caller stores before.
// Writes CMDSTA.step (`return_step`), CMDSTA.option_word, CMDSTA.pick_echo,
// CMDSTA.input_kind, CMDSTA.pick_style and what ig10 writes.
[[noreturn]] void start_construction_pick(std::int32_t return_step, std::int32_t option_word, std::int32_t wanted = 1,
                                          std::int32_t list_offset = 0, std::int32_t pick_style = 1);

// On return from a pick: CMDSTA.input_kind back to 0; true when the pick
// counts (CMDSTA.key_status below 0 and CMDSTA.pick_pending 0); the id is
// then in CMDSTA.reply (or the count, for a list pick).
// Reads CMDSTA.key_status, CMDSTA.pick_pending. Writes CMDSTA.input_kind.
[[nodiscard]] bool pick_counts();

// How a pick came back: an entity (in CMDSTA.reply) when it counts
// (pick_counts), back with CMDSTA.key_status 0, the end otherwise.
enum class PickOutcome { ENTITY, BACK, END };
PickOutcome pick_outcome();

// The entity type of `id`, for the commands and engines that branch on what
// was picked. Writes ENTHDR (eu02).
std::int32_t entity_type_of(std::int32_t id);

// ---- Indicated positions ----

// Whether the work plane is seen edge-on in the current view, so that no
// position can be indicated on it.
[[nodiscard]] bool work_plane_seen_edge_on();

// Refuses a position: stores `step` (where the command goes on after the
// message) and reports error 28 through link 50. Never returns.
[[noreturn]] void refuse_position(std::int32_t step);

// How an indicated position ended.
enum class PositionAnswer { GIVEN, BACK, DONE };

// "Indicate Position": CMDSTA.input_kind 2, CMDSTA.pick_style 0, the wait
// (wait_key_with_prompt_c), then for an answer the cursor marker of kind 7 at
// CMDSTA.cursor_pixel and the pixel mapped onto the work plane (map17,
// work-view coordinates) or, with `on_work_plane` false, into the current
// view (map06). `out` is written only for GIVEN.
// Reads CMDSTA.key_status, CMDSTA.cursor_pixel. Writes CMDSTA.input_kind,
// CMDSTA.pick_style and what the wait writes.
PositionAnswer indicate_position(float out[3], bool on_work_plane = true);
// The same wait under another question ("Indicate Line Start", "Indicate
// Side", ...).
PositionAnswer indicate_position_as(std::string_view question, float out[3], bool on_work_plane = true);

// ---- Questions ----

// The hints a construction shows in the hint area (dialog mode only).
inline constexpr std::string_view HINT_CANCEL = "Press [ or ] (middle or right mouse button) to cancel";
inline constexpr std::string_view HINT_TANGENCY = "Position the Xhairs near the expected tangency point";
inline constexpr std::string_view HINT_FORM = "Enter data and OK to define, or DONE to cancel";
void show_construction_hint(std::string_view text);

// How a menu question of a construction was left: an item chosen, the back
// key or the done key.
enum class ChoiceAnswer { CHOSEN, BACK, DONE };

// "Single*Multiple*" under `title` ("Fillet Mode", "Chamfer Mode"), with no
// question word: CONWRK.mode_word 1 (single) or 2 (multiple) when chosen.
// Writes CMDSTA.option_word, CONWRK.mode_word and what ig02 writes.
ChoiceAnswer ask_single_or_multiple(std::string_view title);

// The generation modes of the fillets or chamfers: the message line cleared,
// menu (`a`, `b`) of `count` modes under question word 273. A chosen mode
// goes to CMDSTA.fillet_mode (from 0) and the help context to its entry of
// list `help`; the done key keeps the mode held.
// Writes CMDSTA.option_word, CMDSTA.fillet_mode, ICNTL.help_context.
ChoiceAnswer ask_generation_mode(std::int32_t a, std::int32_t b, PromptRef title, OptionListRef modes,
                                 std::int32_t count, std::int32_t help);

// The polar form (form 2) under question word `option`, preset with the
// held angle and distance: false after the back key; otherwise (the done key
// takes the values shown) the angle and distance are held and written to
// `out`. Writes CMDSTA.polar_angle, CMDSTA.polar_distance.
bool ask_polar_form(std::int32_t option, float out[2]);
// The same for a form of one value (`form`) preset with the held value
// `held`, which then takes the answer.
bool ask_held_value(std::int32_t form, std::int32_t option, float& held, float& out);
// Edits form `number` of at most three reals, preset with `values`, in
// place; the answer is in CMDSTA.key_status and CMDSTA.reply.
void edit_three_reals(std::int32_t number, float values[3]);
// Edits form `number` on reals only, preset with `values`. Returns the reals
// the form leaves; the caller takes them as far as the answer
// (CMDSTA.key_status) allows.
std::array<float, CATALOGUE_FIELDS> edit_reals(std::int32_t number, std::span<const float> values);

// ---- The step machine ----

// What a step of a prompting routine gives for the end of the command.
inline constexpr std::int32_t STEPS_END = -1;

// Runs a prompting routine's step machine: `step` does the step in
// CMDSTA.step and gives the next one (or leaves for a pick, an error or the
// engine link), until it gives STEPS_END; then `end` ends the command and
// the routine returns. Writes CMDSTA.step.
void run_construction_steps(std::int32_t (*step)(), void (*end)());

// ---- Ending and completing ----

// Ends the command: eg01 (selection cleared), the message line cleared,
// CMDSTA.step 1, CMDSTA.pick_style 0. The prompting routine then returns to
// its entry routine. Writes CMDSTA.step, CMDSTA.pick_style.
void end_construction_command();

// The input is complete: fills the CONWRK header (type, subtype, counts) and
// copies `ints` to CONWRK.int_params and `reals` to CONREAL.real_params (the
// words copied may be fewer than the counts). Counts are held to the work
// areas' room (511 and 1,023 words).
// Writes CONWRK.entity_type, CONWRK.subtype, CONWRK.int_count,
// CONWRK.real_count, CONWRK.int_params, CONREAL.real_params.
void fill_work_areas(std::int32_t type, std::int32_t subtype, std::int32_t int_count, std::int32_t real_count,
                     std::span<const std::int32_t> ints, std::span<const float> reals);

// Before an entity is rewritten in place: false when its sequence-table word
// protects it (nothing is done); otherwise it is erased from the screen and
// an "M" edit-journal record is written, so that undo brings it back.
// Reads ENTHDR.seq_word (eu02).
[[nodiscard]] bool begin_modification(std::int32_t id);

// Stores `continue_step` (where the command goes on after this entity) in
// CMDSTA.step and transfers to CMDSTA.next_link, the engine link.
[[noreturn]] void run_engine_link(std::int32_t continue_step);

// Reports numbered message `code` through link 50, after storing `step` where
// the command resumes. Never returns.
[[noreturn]] void construction_error(std::int32_t code, std::int32_t step);
// The same for a message of the command's own: `text`, '/' between its
// lines, shown as the message a routine raises (ERROR_RAISED_MESSAGE).
[[noreturn]] void construction_message(std::string_view text, std::int32_t step);
