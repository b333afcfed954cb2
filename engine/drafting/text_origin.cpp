// The text origin and text entry step of the drafting prompts: the origin by
// the crosshair, keyed coordinates or a delta from a picked reference, and
// the dimension text keyed line by line.
#include "engine/drafting/text_origin.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/display/screen_layer.h"
#include "engine/drafting/drafting_layout.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/view_mapping.h"
#include "engine/modals/drafting_modals.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/text_keyin.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/draw_primitives.h"

namespace {

// Runs the prompts that place a drafting text and key it in, and the helpers that later move it.
// locate_drafting_text is a step machine: each step function returns the next step, or 0 to stop
// with the answer it has set. The current step lives in CONWRK.text_step because a pick leaves
// through other links and enters the command again. The origin goes to CONREAL.real_params, its
// pixel to CONWRK.text_pixel and the keyed text to CONWRK.int_params. The prompts report through
// CMDSTA.key_status, where these steps take zero as back and positive as done. The move helpers
// likewise store a step before handing control on.
constexpr std::int32_t CODE_EDITED_LINEAR = 32;
constexpr std::int32_t NOTE_FILE_LINK = 103;
constexpr std::int32_t MENU_MODE_REBUILD = 11;
constexpr std::int32_t KEY_IN_LINE = 40;
constexpr std::int32_t COMPUTED_TEXT = -1;

enum Context : std::int32_t {
  CONTEXT_MENU = 619,
  CONTEXT_CROSSHAIR = 620,
  CONTEXT_COORDINATES = 621,
  CONTEXT_PICK = 622,
  CONTEXT_DELTA = 623,
  CONTEXT_TEXT = 624,
};

// The step the machine starts at for the stored mode.
std::int32_t first_step() {
  switch (CMDSTA.text_origin_mode) {
    case ORIGIN_KEY_IN: return TEXT_STEP_KEY_IN;
    case ORIGIN_DELTA: return TEXT_STEP_PICK;
    // Every other stored mode, ORIGIN_AUTOMATIC included, starts at the crosshair.
    default: return TEXT_STEP_CROSSHAIR;
  }
}

// Reads the key status the mode menu left behind, so no other prompt may come between the two.
TextOriginAnswer backed_out() { return CMDSTA.key_status > 0 ? TextOriginAnswer::DONE : TextOriginAnswer::BACK; }

// The text pixel of a work-view point.
void set_text_pixel(const float work[3]) {
  float model[3];
  map15(work, model);
  std::int32_t pixel[2] = {0, 0};
  map03(model, pixel);
  CONWRK.text_pixel[0] = pixel[0];
  CONWRK.text_pixel[1] = pixel[1];
}

void set_origin(const float p[3]) { std::copy(p, p + 3, CONREAL.real_params); }

// The real words of a drafting entity's depth, by type.
std::int32_t depth_word(std::int32_t type) {
  switch (type) {
    case TYPE_LINEAR_DIMENSION: return 15;
    case TYPE_RADIUS_DIMENSION: return 10;
    case TYPE_LABEL:
    case TYPE_DIAMETER_DIMENSION: return 9;
    case TYPE_ANGULAR_DIMENSION: return 20;
    case TYPE_NOTE:
    case TYPE_TOLERANCE_FRAME: return 3;
    case TYPE_ORDINATE_DIMENSION: return 11;
    case TYPE_IGES_DRAFTING: return 8;
    case TYPE_RUNNING_DIMENSION: return 13;
    // No depth word: reference_point then uses the current work depth.
    default: return -1;
  }
}

std::int32_t mode_menu() {
  static Prompt36 title("Text Origin Mode");
  static OptionList<120> options(4, "Crosshair Position*Key In Coordinates*Delta*Automatic*");
  CMDSTA.option_word = CONTEXT_MENU;
  load_menu_file(16, 1, 3, 0, title, options);
  ask_menu_choice(title, options);
  // Only a negative key status with a reply from 1 to 4 is a choice. The 0 returned otherwise
  // makes locate_drafting_text back out, and the stored mode is unchanged.
  if (CMDSTA.key_status >= 0 || CMDSTA.reply < 1 || CMDSTA.reply > 4) return 0;
  // A stored mode above 4 stays in the upper range: with 6 stored, reply 3 gives 7; with 2 stored
  // it gives 3.
  CMDSTA.text_origin_mode = CMDSTA.text_origin_mode > 4 ? CMDSTA.reply + 4 : CMDSTA.reply;
  return first_step();
}

}  // namespace

// Justification counts only for the listed codes and the note link. Code 33 with justification 1
// asks for the center, while code 34 with the same justification asks for the start unless the
// link is 103.
std::string_view text_position_question(std::int32_t drafting_code, std::int32_t link, std::int32_t justification) {
  const bool justified_kind = drafting_code == 33 || drafting_code == 35 || drafting_code == 37 ||
                              drafting_code == 38 || link == NOTE_FILE_LINK;
  if (justified_kind && justification == 1) return "Indicate Text Center";
  if (justified_kind && justification == 2) return "Indicate Text End";
  return "Indicate Text Start";
}

// Appends one line, cut to the room left, and returns false only for an empty line, which
// text_step takes as the end of the entry. The separator counts as a character: "AB" and then "CD"
// give a count of 5.
bool KeyedText::add_line(std::string_view line) {
  if (line.empty()) return false;
  if (count > 0 && count < TEXT_ENTRY_CAPACITY) chars[count++] = TEXT_LINE_SEPARATOR;
  const std::size_t room = static_cast<std::size_t>(TEXT_ENTRY_CAPACITY - count);
  const std::size_t n = std::min(line.size(), room);
  std::memcpy(chars + count, line.data(), n);
  count += static_cast<std::int32_t>(n);
  return true;
}

namespace {

// The count of the dimension text: integer parameter 2 (-1: computed).
std::int32_t& text_count() { return CONWRK.int_params[1]; }

// The keyed text into the count word and the text words from integer
// parameter 3.
void store_keyed_text(const KeyedText& t) {
  text_count() = t.count;
  // Four characters go into a word, rounded up, the first in the lowest byte and unused bytes left
  // as spaces. "ABCDE" takes two words, 0x44434241 and 0x20202045. An empty text writes only the
  // count.
  const std::int32_t words = (t.count + 3) / 4;
  for (std::int32_t w = 0; w < words; ++w) {
    std::uint32_t packed = 0x20202020u;
    for (std::int32_t k = 0; k < 4; ++k) {
      const std::int32_t at = 4 * w + k;
      if (at >= t.count) break;
      packed &= ~(0xFFu << (8 * k));
      // The cast to unsigned char keeps a character above 127 from being sign-extended over the
      // neighbouring bytes.
      packed |= static_cast<std::uint32_t>(static_cast<unsigned char>(t.chars[at])) << (8 * k);
    }
    CONWRK.int_params[static_cast<std::size_t>(2 + w)] = static_cast<std::int32_t>(packed);
  }
}

std::int32_t crosshair_step(TextOriginAnswer& answer) {
  std::int32_t edge_on = 0;
  work_plane_edge_on(edge_on);
  // Seen edge on, the plane gives no unique point under the crosshair, so the user is sent to
  // choose another mode before any position is asked for.
  if (edge_on != 0) {
    static constexpr char MESSAGE[] =
        "The Crosshair Position/Option Is Not Valid When/The Construction Plane/Is Perpendicular To The/Work View";
    ig06(static_cast<std::int32_t>(sizeof MESSAGE - 1), 5, MESSAGE);
    return TEXT_STEP_MODE_MENU;
  }
  CMDSTA.option_word = CONTEXT_CROSSHAIR;
  const bool edited = CMDSTA.drafting_code == CODE_EDITED_LINEAR;
  const std::string_view question =
      edited ? std::string_view("Indicate Text Start")
             : text_position_question(CMDSTA.drafting_code, CMDSTA.link, SYSMOD.text_justification);
  // The wait flag, and the menu mode for an edited dimension, apply to this one prompt. Both are
  // put back before the answer is looked at, so no return below leaves them set.
  SYSMOD.position_wait = 1;
  if (edited) SYSMOD.menu_mode = MENU_MODE_REBUILD;
  float p[3];
  const PositionAnswer a = indicate_position_as(question, p, true);
  if (edited) SYSMOD.menu_mode = 0;
  SYSMOD.position_wait = 0;
  if (a == PositionAnswer::BACK) return TEXT_STEP_MODE_MENU;
  if (a == PositionAnswer::DONE) {
    // The answer must be set along with the 0, as the caller returns it as it stands and it starts
    // out as COMPLETE.
    answer = TextOriginAnswer::DONE;
    return 0;
  }
  CONWRK.text_pixel[0] = CMDSTA.cursor_pixel[0];
  CONWRK.text_pixel[1] = CMDSTA.cursor_pixel[1];
  set_origin(p);
  return TEXT_STEP_DECISION;
}

std::int32_t key_in_step(TextOriginAnswer& answer) {
  static Prompt36 title("Text Origin Mode");
  CMDSTA.option_word = CONTEXT_COORDINATES;
  // The form starts from the last accepted coordinates.
  float in[2] = {CMDSTA.last_text_coords[0], CMDSTA.last_text_coords[1]};
  float out[2] = {in[0], in[1]};
  ig01(MESSAGE_AREA, title);
  key_in_numbered_form(37, FORM_MODE_EDIT, nullptr, in, nullptr, out);
  if (CMDSTA.key_status == 0) {
    ig08(CLEAR_MESSAGE_LINE);
    return TEXT_STEP_MODE_MENU;
  }
  if (CMDSTA.key_status > 0) {
    answer = TextOriginAnswer::DONE;
    return 0;
  }
  // Only x and y are keyed; the depth is the current work depth. The point is remembered for the
  // next time only here, after back and done have left, so an abandoned form does not change it.
  const float p[3] = {out[0], out[1], CMDSTA.work_depth};
  std::copy(p, p + 3, CMDSTA.last_text_coords);
  set_origin(p);
  set_text_pixel(p);
  return TEXT_STEP_DECISION;
}

// Sets the pick filter to points and the drafting types and asks for the
// reference; the selection links enter the caller again.
[[noreturn]] void pick_reference() {
  eg02(0);
  std::fill(std::begin(CMDSTA.type_mask), std::end(CMDSTA.type_mask), 0);
  // Each mask word holds 16 types: type 35 sets bit 3 of word 2. The mask is cleared first so that
  // no type from an earlier filter stays pickable.
  auto admit = [](std::int32_t t) { CMDSTA.type_mask[t / 16] |= 1 << (t % 16); };
  admit(TYPE_POINT);
  for (std::int32_t t = TYPE_LINEAR_DIMENSION; t <= TYPE_NOTE; ++t) admit(t);
  for (std::int32_t t = TYPE_ORDINATE_DIMENSION; t <= TYPE_TOLERANCE_FRAME; ++t) admit(t);
  // Stored before ig10, which does not come back here. The next call of locate_drafting_text then
  // resumes at the delta step with the picked entity in CMDSTA.reply; with the pick step still
  // stored it would ask for the pick again.
  CONWRK.text_step = TEXT_STEP_DELTA;
  CMDSTA.option_word = CONTEXT_PICK;
  CMDSTA.pick_echo = 0;
  CMDSTA.input_kind = 1;
  CMDSTA.pick_style = 1;
  ig10(1, 1, 0, 1);
}

// The reference point of a picked entity in the work view (x, y, depth).
bool reference_point(std::int32_t id, float out[3]) {
  // False here, or for fewer than two real words below, sends delta_step back to the mode menu.
  if (!is_live_entity(id)) return false;
  eu02(id);
  if (ENTHDR.entity_type == TYPE_POINT) {
    float model[3];
    gm03u(id, model);
    std::copy(model, model + 3, out);
    return true;
  }
  eu04(id);
  const std::vector<float> r = resident_real_data();
  const std::int32_t d = depth_word(ENTHDR.entity_type);
  if (r.size() < 2) return false;
  // For a drafting entity the reference is its text origin in real words 0 and 1, with the depth
  // from the word its type names, or the work depth when there is no such word.
  out[0] = r[0];
  out[1] = r[1];
  out[2] = d >= 0 && static_cast<std::size_t>(d) < r.size() ? r[static_cast<std::size_t>(d)] : CMDSTA.work_depth;
  return true;
}

std::int32_t delta_step(TextOriginAnswer& answer, std::int32_t reference) {
  float ref[3];
  if (!reference_point(reference, ref)) return TEXT_STEP_MODE_MENU;
  for (;;) {
    CMDSTA.option_word = CONTEXT_DELTA;
    float in[2] = {CMDSTA.last_text_delta[0], CMDSTA.last_text_delta[1]};
    float out[2] = {in[0], in[1]};
    key_in_numbered_form(26, FORM_MODE_EDIT, nullptr, in, nullptr, out);
    // Back from the form returns to the pick, not to the menu. pick_reference does not return, so
    // nothing after it runs on this path.
    if (CMDSTA.key_status == 0) {
      ig08(CLEAR_MESSAGE_LINE);
      eg07(reference, 0);
      pick_reference();
    }
    if (CMDSTA.key_status > 0) {
      answer = TextOriginAnswer::DONE;
      return 0;
    }
    CMDSTA.last_text_delta[0] = out[0];
    CMDSTA.last_text_delta[1] = out[1];
    // The delta applies to x and y alone, and the depth is the reference's: reference 10, 5, 2
    // with delta 3, -1 gives 13, 4, 2.
    const float p[3] = {ref[0] + out[0], ref[1] + out[1], ref[2]};
    set_origin(p);
    set_text_pixel(p);
    return TEXT_STEP_DECISION;
  }
}

// The keyed text, line by line (or in one piece for an automatic origin
// with alignment).
std::int32_t text_step(TextOriginAnswer& answer) {
  static Prompt36 question("Key In Text");
  CMDSTA.option_word = CONTEXT_TEXT;
  KeyedText keyed;
  const bool saved = ICNTL.no_display != 1;
  if (saved) saveview();
  // Every exit after saveview goes through finish, so the saved view is restored exactly when it
  // was saved. A new return must do the same.
  auto finish = [&](std::int32_t step) {
    if (saved) restoreview();
    return step;
  };
  std::array<char, KEYIN_BUFFER_CHARS> line{};
  if (CONWRK.text_alignment == 1 && CMDSTA.text_origin_mode == ORIGIN_AUTOMATIC) {
    line.fill(' ');
    ig05a(question, TEXT_ENTRY_CAPACITY, std::span<char>(line.data(), line.size()));
    const std::int32_t n = std::clamp(CMDSTA.reply, 0, TEXT_ENTRY_CAPACITY);
    // Nothing has been stored yet, so leaving here keeps the earlier count and text words.
    if (CMDSTA.key_status == 0 || CMDSTA.key_status > 0 || n == 0) return finish(TEXT_STEP_MODE_MENU);
    keyed.add_line(std::string_view(line.data(), static_cast<std::size_t>(n)));
    store_keyed_text(keyed);
    answer = TextOriginAnswer::COMPLETE;
    return finish(0);
  }
  for (;;) {
    line.fill(' ');
    // A further line also costs a separator: with 10 characters held, the room is the capacity
    // less 11. The prompt is limited to this, and to 40 characters, so add_line has nothing to
    // cut.
    const std::int32_t room = TEXT_ENTRY_CAPACITY - keyed.count - (keyed.count > 0 ? 1 : 0);
    const std::int32_t most = std::clamp(std::min(KEY_IN_LINE, room), 0, KEY_IN_LINE);
    // A full text ends the entry and is stored as it is.
    if (most <= 0) break;
    ig05a(question, most, std::span<char>(line.data(), line.size()));
    // Back drops all lines keyed so far, since they are held only in the local buffer.
    if (CMDSTA.key_status == 0) return finish(TEXT_STEP_MODE_MENU);
    const std::int32_t n = std::clamp(CMDSTA.reply, 0, most);
    const bool done = CMDSTA.key_status > 0;
    // The line is added before the done key is acted on, so text typed with that key is kept. Here
    // done completes the entry instead of answering DONE, and an empty first line stores a count
    // of 0.
    if (!keyed.add_line(std::string_view(line.data(), static_cast<std::size_t>(n)))) break;
    if (done) break;
  }
  store_keyed_text(keyed);
  answer = TextOriginAnswer::COMPLETE;
  return finish(0);
}

}  // namespace

TextOriginAnswer locate_drafting_text() {
  std::int32_t step = CONWRK.text_step;
  // A stored step out of range, or the start step, begins anew from the stored mode; any other
  // step resumes where a pick left off.
  if (step < TEXT_STEP_START || step > TEXT_STEP_TEXT || step == TEXT_STEP_START) step = first_step();
  TextOriginAnswer answer = TextOriginAnswer::COMPLETE;
  for (;;) {
    // Written on every pass so that the shared word always names the step being run.
    CONWRK.text_step = step;
    switch (step) {
      case TEXT_STEP_MODE_MENU:
        step = mode_menu();
        // The menu sets no answer of its own, so its 0 is turned into one here and not by the test
        // at the end of the loop.
        if (step == 0) return backed_out();
        break;
      case TEXT_STEP_CROSSHAIR: step = crosshair_step(answer); break;
      case TEXT_STEP_KEY_IN: step = key_in_step(answer); break;
      // Does not return, so control never falls into the delta case.
      case TEXT_STEP_PICK: pick_reference();
      case TEXT_STEP_DELTA: {
        // Taken before the calls below, because later prompts answer in the same shared word.
        const std::int32_t reference = CMDSTA.reply;
        if (!pick_counts()) {
          if (CMDSTA.key_status > 0) return TextOriginAnswer::DONE;
          step = TEXT_STEP_MODE_MENU;
          break;
        }
        step = delta_step(answer, reference);
        break;
      }
      case TEXT_STEP_DECISION: {
        // Labels, balloons, notes and centerlines take their text themselves.
        const std::int32_t code = CMDSTA.drafting_code;
        // For these codes only the origin is wanted, and the text count is left as it was.
        if (code == 34 || code == 38 || code <= CODE_EDITED_LINEAR) return TextOriginAnswer::COMPLETE;
        // Any setting but 2 marks the text as computed and skips the text prompt.
        if (CMDSTA.auto_dimensions != 2) {
          text_count() = COMPUTED_TEXT;
          return TextOriginAnswer::COMPLETE;
        }
        step = TEXT_STEP_TEXT;
        break;
      }
      case TEXT_STEP_TEXT: step = text_step(answer); break;
      default: step = first_step(); break;
    }
    if (step == 0) return answer;
  }
}

// ---- Prefix, suffix and text moves of the dimension commands ----

namespace {
constexpr std::int32_t MOST_AFFIX = 16;
constexpr std::int32_t KEY_IN_AFFIX = 40;
}  // namespace

// Asks for one affix and changes the stored one only on a kept-open answer: back, done and an
// answer flagged keep leave both text and length alone.
AffixStep ask_dimension_affix(bool prefix) {
  if (ATTMOD.prefix_prompt != 1) return AffixStep::NOT_ASKED;
  std::int32_t& length = prefix ? ATTMOD.prefix_len : ATTMOD.suffix_len;
  char* text = prefix ? ATTMOD.prefix_text : ATTMOD.suffix_text;
  // The stored length is clamped to the 16 characters the field holds before it is used to read
  // the text.
  const std::int32_t shown = std::clamp(length, 0, MOST_AFFIX);
  if (shown > 0) {
    Prompt36 title(std::string_view(text, static_cast<std::size_t>(shown)));
    ig01(MESSAGE_AREA, title);
  }
  Prompt36 question(prefix ? (shown > 0 ? "Key In New Prefix" : "Key In Prefix")
                           : (shown > 0 ? "Key In New Suffix" : "Key In Suffix"));
  std::array<char, KEYIN_BUFFER_CHARS> typed;
  typed.fill(' ');
  ig05a(question, KEY_IN_AFFIX, std::span<char>(typed.data(), typed.size()));
  if (CMDSTA.key_status == 0) return AffixStep::BACK;
  if (CMDSTA.key_status > 0) return AffixStep::DONE;
  const std::int32_t n = std::clamp(CMDSTA.reply, 0, KEY_IN_AFFIX);
  const AffixAnswer a = affix_answer(std::span<const char>(typed.data(), static_cast<std::size_t>(n)), MOST_AFFIX);
  if (!a.keep) {
    // Blanked first so that a shorter affix leaves no tail of the old one: 3 characters over 8
    // leave 13 spaces. Up to 40 can be typed, but at most 16 are copied.
    std::memset(text, ' ', MOST_AFFIX);
    std::memcpy(text, typed.data(), static_cast<std::size_t>(std::clamp(a.length, 0, MOST_AFFIX)));
    length = a.length;
  }
  return AffixStep::ANSWERED;
}

// The step is stored before ig10 hands over to the selection, since the command is entered again
// at that step. Unlike pick_reference, this sets no type filter, so the one in force applies.
void ask_dimension_pick(std::int32_t step, std::int32_t position_wait) {
  SYSMOD.position_wait = position_wait;
  CMDSTA.step = step;
  CMDSTA.option_word = 0;
  CMDSTA.pick_echo = 0;
  CMDSTA.input_kind = 1;
  CMDSTA.pick_style = 1;
  ig10(1, 1, 0, 1);
}

void offer_text_move(std::int32_t id, std::size_t depth_word, std::int32_t step) {
  // Back from a move: the erase of the text's old picture took pixels from
  // what it crossed, so the views are drawn whole before the next move.
  redraw_if_erased(CMDSTA.link);
  if (!is_live_entity(id) || work_plane_seen_edge_on()) return;
  eu04(id);
  const std::vector<float> w = resident_real_data();
  const float saved = CMDSTA.work_depth;
  // The position is indicated at the depth of the text, not the current work depth. An entity
  // without that word keeps the current depth.
  CMDSTA.work_depth = depth_word < w.size() ? w[depth_word] : saved;
  SYSMOD.position_wait = 1;
  float p[3];
  const PositionAnswer a = indicate_position_as("Indicate Position", p, true);
  SYSMOD.position_wait = 0;
  // Restored for every answer and before the move, so the borrowed depth does not outlast the
  // prompt.
  CMDSTA.work_depth = saved;
  if (a == PositionAnswer::GIVEN) move_drafting_text(id, p, step);
}

// Picks up the entity that erase_drafting_image_then left in the header word and makes it the one
// to lay out.
std::int32_t take_stored_for_layout() {
  CONWRK.layout_entity = ENTHDR.adcom_last_entity;
  show_command_title("Adjust Location As Necessary");
  return CONWRK.layout_entity;
}

// The header is read to learn the type, and the matching entry supplies the real word of the
// depth. An entity that is not live, or whose type is not listed, is offered no move.
void offer_dimension_text_move(std::int32_t id, std::initializer_list<MovableDimension> kinds, std::int32_t step) {
  if (!is_live_entity(id)) return;
  eu02(id);
  for (const MovableDimension& k : kinds)
    if (ENTHDR.entity_type == k.type) offer_text_move(id, k.depth_word, step);
}

void move_drafting_text(std::int32_t id, const float at[3], std::int32_t step) {
  // The new position travels in the shared real parameters. It is set, and the journal record
  // written, before the erase is started with the step to continue at.
  std::copy(at, at + 3, CONREAL.real_params);
  write_journal_record('R', id, 0);
  erase_image_then(id, step);
}

void erase_drafting_image_then(std::int32_t id, std::int32_t step) {
  erase_entity_image(id);
  // The id must be in the header word before the transfer, as take_stored_for_layout reads it
  // there when the same link is entered again at the given step.
  ENTHDR.adcom_last_entity = id;
  CMDSTA.step = step;
  transfer_to_link(CMDSTA.link);
}

void lay_out_at_new_location(std::int32_t id, std::int32_t mode) {
  SYSMOD.highlight_mode = 0;
  CMDSTA.list_redraw = 0;
  // layout_drafting_entity takes no arguments, so the entity, the mode and the text step have to
  // be in the shared words before it is called.
  CONWRK.layout_entity = id;
  CONWRK.layout_mode = mode;
  // An indicated position moves the text whatever gave the first origin.
  CONWRK.text_step = TEXT_STEP_START;
  layout_drafting_entity();
}

void lay_out_moved_text(std::int32_t id, std::int32_t mode, std::int32_t step) {
  // Set ahead of the layout so that a command entered again from within it continues at this step.
  // The reset to 1 below is reached only when the layout returns here.
  CMDSTA.step = step;
  lay_out_at_new_location(id, mode);
  // The entity is no longer there: the command starts again.
  CMDSTA.step = 1;
  transfer_to_link(CMDSTA.link);
}
