// The construction command pattern: picks, indicated positions, ending the
// command, handing the gathered input to the engine link, side codes.
#include "engine/construct/construction_pattern.h"

#include <algorithm>
#include <cmath>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/numbered_messages.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/small_routines.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/selection_set.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

// The most integer and real data words an entity record takes.
constexpr std::int32_t MOST_INT_WORDS = 511;
constexpr std::int32_t MOST_REAL_WORDS = 1023;

// Pick-echo, input-kind and pick-style values of a construction prompt.
constexpr std::int32_t NO_ECHO = 0;
constexpr std::int32_t INPUT_NONE = 0;
constexpr std::int32_t INPUT_PICK = 1;
constexpr std::int32_t INPUT_POSITION = 2;
constexpr std::int32_t STYLE_NONE = 0;

// The cursor marker drawn where a position was indicated.
constexpr std::int32_t POSITION_MARKER = 7;

}  // namespace

std::int32_t side_code_of_direction(const float a[2], const float b[2]) {
  const float seg[4] = {a[0], a[1], b[0], b[1]};
  std::int32_t code = 0;
  // The four-element array picks the overload that takes a segment and returns its code through
  // the second argument, so this is no recursion. The order in the array, a before b, fixes the
  // sign of the direction.
  side_code_of_direction(seg, code);
  return code;
}

void set_pick_types(std::initializer_list<std::int32_t> types) {
  constexpr std::int32_t words = static_cast<std::int32_t>(std::size(CMDSTA.type_mask));
  // The mask outlives the question, so types admitted by an earlier pick would stay admitted
  // without this clearing. An empty list leaves each bit at 0.
  std::fill(std::begin(CMDSTA.type_mask), std::end(CMDSTA.type_mask), 0);
  // Each word holds 16 types: type 35 sets bit 3 of word 2. A number outside the mask is skipped,
  // which keeps the write inside the array.
  for (const std::int32_t t : types)
    if (t >= 0 && t < 16 * words) CMDSTA.type_mask[t / 16] |= 1 << (t % 16);
}

void start_construction_pick(std::int32_t return_step, std::int32_t option_word, std::int32_t wanted,
                             std::int32_t list_offset, std::int32_t pick_style) {
  // The step and the input words are stored first because control does not come back from ig10.
  CMDSTA.step = return_step;
  CMDSTA.option_word = option_word;
  CMDSTA.pick_echo = NO_ECHO;
  CMDSTA.input_kind = INPUT_PICK;
  CMDSTA.pick_style = pick_style;
  // A fillet chain, with wanted 200 and list_offset 201, fills entries 202 to 401 at most and
  // passes 1 last; a single pick passes 0.
  ig10(wanted, 1, list_offset, wanted > 1 ? 1 : 0);
}

bool pick_counts() {
  // Cleared before the test, so a pick that was refused or left also stops counting as pick input.
  CMDSTA.input_kind = INPUT_NONE;
  return CMDSTA.key_status < 0 && CMDSTA.pick_pending == 0;
}

PickOutcome pick_outcome() {
  // A negative key status with a pick still pending does not count and is not 0 either, so it
  // comes out as END, not BACK.
  if (pick_counts()) return PickOutcome::ENTITY;
  return CMDSTA.key_status == 0 ? PickOutcome::BACK : PickOutcome::END;
}

std::int32_t entity_type_of(std::int32_t id) {
  // The header is read into the shared ENTHDR, so a caller that still needs fields of another
  // entity must take them before this call.
  eu02(id);
  return ENTHDR.entity_type;
}

bool work_plane_seen_edge_on() {
  std::int32_t flag = 0;
  work_plane_edge_on(flag);
  return flag == 1;
}

void refuse_position(std::int32_t step) { construction_error(ERROR_WORK_PLANE_EDGE_ON, step); }

PositionAnswer indicate_position(float out[3], bool on_work_plane) {
  return indicate_position_as("Indicate Position", out, on_work_plane);
}

PositionAnswer indicate_position_as(std::string_view question, float out[3], bool on_work_plane) {
  CMDSTA.input_kind = INPUT_POSITION;
  CMDSTA.pick_style = STYLE_NONE;
  Prompt36 prompt(question);
  wait_key_with_prompt_c(prompt);
  // Both exits come before the marker and the mapping, so the cursor pixel is used only for a
  // negative key status.
  if (CMDSTA.key_status == 0) return PositionAnswer::BACK;
  if (CMDSTA.key_status > 0) return PositionAnswer::DONE;
  draw_cursor_marker(CMDSTA.cursor_pixel, POSITION_MARKER);
  if (on_work_plane)
    map17(CMDSTA.cursor_pixel, out);
  else
    map06(CMDSTA.cursor_pixel, out);
  return PositionAnswer::GIVEN;
}

void show_construction_hint(std::string_view text) {
  Hint56 hint(text);
  ig01(HINT_AREA, hint);
}

ChoiceAnswer ask_single_or_multiple(std::string_view title) {
  static Prompt36 shown;
  static OptionList<40> single(2, "Single*Multiple*");
  // The static record is constructed only once, so the title has to be assigned on every call; the
  // two options never change.
  shown = Prompt36(title);
  CMDSTA.option_word = 0;
  ig02(shown, single);
  if (CMDSTA.key_status == 0) return ChoiceAnswer::BACK;
  if (CMDSTA.key_status > 0) return ChoiceAnswer::DONE;
  // Replies outside the list are pulled to its ends: 0 gives 1 and 5 gives 2.
  CONWRK.mode_word = std::clamp(CMDSTA.reply, 1, 2);
  return ChoiceAnswer::CHOSEN;
}

ChoiceAnswer ask_generation_mode(std::int32_t a, std::int32_t b, PromptRef title, OptionListRef modes,
                                 std::int32_t count, std::int32_t help) {
  ig08(CLEAR_MESSAGE_LINE);
  CMDSTA.option_word = 273;
  load_menu_file(a, b, 0, 0, title, modes);
  ask_menu_choice(title, modes);
  if (CMDSTA.key_status == 0) return ChoiceAnswer::BACK;
  if (CMDSTA.key_status > 0) return ChoiceAnswer::DONE;
  // Replies count from 1 and modes from 0: with 5 modes, reply 3 gives mode 2 and reply 9 gives
  // mode 4.
  CMDSTA.fillet_mode = std::clamp(CMDSTA.reply, 1, count) - 1;
  // The help lookup takes the reply counted from 1, not the mode just stored.
  ICNTL.help_context = help_for_answer(help, CMDSTA.reply);
  return ChoiceAnswer::CHOSEN;
}

bool ask_polar_form(std::int32_t option, float out[2]) {
  const float preset[2] = {CMDSTA.polar_angle, CMDSTA.polar_distance};
  float v[6];
  // Leaving here keeps both the held pair and the caller's output as they were.
  if (ask_form(2, option, preset, v) == FormAnswer::BACK) return false;
  CMDSTA.polar_angle = v[0];
  CMDSTA.polar_distance = v[1];
  out[0] = v[0];
  out[1] = v[1];
  return true;
}

bool ask_held_value(std::int32_t form, std::int32_t option, float& held, float& out) {
  const float preset[1] = {held};
  float v[6];
  if (ask_form(form, option, preset, v) == FormAnswer::BACK) return false;
  // The caller's own word takes the answer, so the next call with it presets the form with this
  // value.
  held = v[0];
  out = v[0];
  return true;
}

std::array<float, CATALOGUE_FIELDS> edit_reals(std::int32_t number, std::span<const float> values) {
  // Values beyond the fields of a form are dropped; fields without a value start at 0.
  const std::size_t n = std::min(values.size(), static_cast<std::size_t>(CATALOGUE_FIELDS));
  const std::int32_t no_ints[CATALOGUE_FIELDS] = {};
  std::int32_t ints_out[CATALOGUE_FIELDS] = {};
  float in[CATALOGUE_FIELDS] = {};
  std::array<float, CATALOGUE_FIELDS> out{};
  std::copy_n(values.begin(), n, in);
  // The result starts as a copy of the presets, so a field the form does not write returns the
  // value it was given.
  std::copy_n(values.begin(), n, out.begin());
  key_in_numbered_form(number, FORM_MODE_EDIT, no_ints, in, ints_out, out.data());
  return out;
}

void edit_three_reals(std::int32_t number, float values[3]) {
  const auto out = edit_reals(number, {values, 3});
  std::copy_n(out.begin(), 3, values);
}

void run_construction_steps(std::int32_t (*step)(), void (*end)()) {
  for (;;) {
    // A step that leaves by a transfer never reaches the store below, so it must put its resume
    // step in CMDSTA.step itself.
    const std::int32_t next = step();
    // The end mark is never stored as a step; the end routine sets the step for the next start.
    if (next == STEPS_END) {
      end();
      return;
    }
    CMDSTA.step = next;
  }
}

void end_construction_command() {
  eg01();
  ig08(CLEAR_MESSAGE_LINE);
  CMDSTA.step = 1;
  CMDSTA.pick_style = STYLE_NONE;
}

void fill_work_areas(std::int32_t type, std::int32_t subtype, std::int32_t int_count, std::int32_t real_count,
                     std::span<const std::int32_t> ints, std::span<const float> reals) {
  CONWRK.entity_type = type;
  CONWRK.subtype = subtype;
  // The counts come from the arguments, not from the spans: a count of -1 becomes 0.
  CONWRK.int_count = std::clamp(int_count, 0, MOST_INT_WORDS);
  CONWRK.real_count = std::clamp(real_count, 0, MOST_REAL_WORDS);
  // The copy is bounded by the span and the area, not by the count. Words between the copied ones
  // and the count keep their earlier content, so the caller must fill them.
  const std::size_t n_int = std::min<std::size_t>(ints.size(), MOST_INT_WORDS);
  const std::size_t n_real = std::min<std::size_t>(reals.size(), MOST_REAL_WORDS);
  std::copy_n(ints.begin(), n_int, CONWRK.int_params);
  std::copy_n(reals.begin(), n_real, CONREAL.real_params);
}

bool begin_modification(std::int32_t id) {
  eu02(id);
  // The test needs the header eu02 has just read, and it comes before the erasing and the journal
  // record so that a refusal leaves no trace.
  if (ENTHDR.seq_word != 0) return false;
  erase_entity_image(id);
  write_journal_record('M', id, 0);
  return true;
}

void run_engine_link(std::int32_t continue_step) {
  // The caller must have set CMDSTA.next_link; the step goes in first because the transfer does
  // not return.
  CMDSTA.step = continue_step;
  transfer_to_link(CMDSTA.next_link);
}

void construction_error(std::int32_t code, std::int32_t step) {
  CMDSTA.step = step;
  go_to_link_with_option(code);
}

void construction_message(std::string_view text, std::int32_t step) {
  // Slashes separate lines, so "A/B/C" has two slashes and counts 3 lines; an empty text counts as
  // 1.
  const auto lines = static_cast<std::int32_t>(std::count(text.begin(), text.end(), '/')) + 1;
  // The text has to be in place before the error is reported, since that call never returns.
  raised_message = SlashMessage<180>(text, lines);
  construction_error(ERROR_RAISED_MESSAGE, step);
}
