// General note prompting (link 92): the origin, the text angle, the lines of
// the note echoed while they are typed, the hand-over to the builder (link
// 94), and the move of the new note to where the user indicates.
//
// Sections: the keyed lines; the steps; shared with the label and balloon;
// the command.
#include "engine/drafting/note_prompting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/display/screen_layer.h"
#include "engine/display/stroke_output.h"
#include "engine/drafting/annotation_builders.h"
#include "engine/drafting/annotation_prompting.h"
#include "engine/drafting/drafting_commands.h"
#include "engine/drafting/drafting_layout.h"
#include "engine/drafting/step_loop.h"
#include "engine/drafting/text_origin.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/text_keyin.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/text/text_drawing.h"
#include "engine/window/annotation_dialogs.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/drawing_modes.h"

// ---- The keyed lines ----

std::int32_t NoteLines::room(std::int32_t limit) const {
  // Characters the next line may have. The limit is in words, so 3 words left allow 12 characters,
  // unless the storage or the key-in buffer holds fewer. One character is held back for the
  // separator, and zero tells the caller to stop.
  const std::int32_t counter = word_counter();
  if (counter >= limit) return 0;
  const auto capacity = static_cast<std::int32_t>(words.size()) * 4;
  return std::clamp(std::min((limit - counter) * 4, capacity - count - 1), 0, KEYIN_BUFFER_CHARS);
}

// Stores a line and its separator; a line longer than the room is cut. False, for an empty line or
// no room, changes nothing and ends the key-in.
bool NoteLines::add(std::string_view line, std::int32_t limit) {
  if (line.empty()) return false;
  const auto n = std::min<std::int32_t>(static_cast<std::int32_t>(line.size()), room(limit));
  if (n <= 0) return false;
  pack_text_chars(words, static_cast<std::size_t>(count), line.substr(0, static_cast<std::size_t>(n)));
  // Counts the separator too: "AB" into empty storage fills 0 and 1, count becomes 3, the
  // separator goes to 2 and the next line starts at 3.
  count += n + 1;
  pack_text_chars(words, static_cast<std::size_t>(count - 1), std::string_view("\x7f", 1));
  ++lines;
  return true;
}

void note_echo_position(const std::int32_t (&origin)[2], std::int32_t i, std::int32_t pitch, bool drawing_font,
                        float angle_radians, std::int32_t (&out)[2]) {
  if (!drawing_font) {
    out[0] = origin[0];
    out[1] = origin[1] - i * pitch;
    return;
  }
  const float d = static_cast<float>(i * pitch);
  out[0] = origin[0] + static_cast<std::int32_t>(d * std::sin(angle_radians));
  out[1] = origin[1] + static_cast<std::int32_t>(-d * std::cos(angle_radians));
}

namespace {

// STORED is where the command is entered again once the builder has stored the note; MOVE_WAIT and
// MOVE then alternate for as long as new places are given.
enum Step : std::int32_t { START = 1, ORIGIN = 2, ANGLE = 3, LINES = 4, STORED = 5, MOVE_WAIT = 6, MOVE = 7 };

constexpr std::int32_t NOTE_PROMPT_KIND = TYPE_NOTE;
constexpr std::int32_t ANGLE_FORM = 92;
constexpr std::int32_t ANGLE_OPTION_WORD = 631;
constexpr std::int32_t LINE_OPTION_WORD = 632;
constexpr std::int32_t MOVE_MARKER = 7;
// Index, in the stored note's real data, of the depth at which wait_for_new_location asks for the
// new place.
constexpr std::int32_t NOTE_DEPTH_WORD = 3;
// Tells annotation_move_step which step numbers play its three parts here, so that the shared code
// needs none of this command's own.
constexpr MoveSteps NOTE_MOVES{STORED, MOVE_WAIT, MOVE, NOTE_DEPTH_WORD, LAYOUT_NOTE};

// Set at STORED and kept from one entry to the next while the note is moved. Zero makes the wait
// for a new place end at once.
std::int32_t note_built = 0;  // the note stored last

void end_command() {
  eg01();
  ig08(CLEAR_MESSAGE_LINE);
  CMDSTA.step = START;
}

// The text starts at word 2 because word 1 takes the character count, the layout in which a stored
// note is read back as well.
std::span<std::int32_t> text_words() { return {CONWRK.int_params + 2, static_cast<std::size_t>(NOTE_TEXT_WORDS)}; }

// ---- The steps ----

std::int32_t start() {
  show_command_title("General Note");
  CONWRK.prompt_kind = NOTE_PROMPT_KIND;
  CONWRK.text_step = TEXT_STEP_START;
  note_built = 0;
  return ORIGIN;
}

std::int32_t origin() {
  const TextOriginAnswer a = locate_drafting_text();
  if (a != TextOriginAnswer::COMPLETE) return 0;
  if (ICNTL.dialog_mode == 1) {
    show_command_title("General Note");
    if (run_note_dialog() <= 0) return 0;
    // The dialog replaces the ANGLE and LINES steps. The step is set before the transfer, which
    // leaves this command, so that the next entry takes up the stored note.
    CMDSTA.step = STORED;
    transfer_to_link(CMDSTA.next_link);
  }
  return text_angle_asked() ? ANGLE : LINES;
}

std::int32_t back_to_origin() {
  CONWRK.text_step = TEXT_STEP_START;
  return ORIGIN;
}

std::int32_t lines() {
  // Needed here because LINES follows ORIGIN directly when no angle is asked, and ask_text_angle
  // has then not run.
  CONREAL.real_params[9] = CMDSTA.text_angle;
  switch (key_in_annotation_lines("Key In Note", NOTE_WORD_LIMIT, CONWRK.text_pixel)) {
    case LinesAnswer::BACK: return text_angle_asked() ? ANGLE : back_to_origin();
    case LinesAnswer::NOTHING: return 0;
    case LinesAnswer::KEYED: break;
  }
  CMDSTA.step = STORED;
  transfer_to_link(CMDSTA.next_link);
}

}  // namespace

// ---- Shared with the label and balloon ----

bool text_angle_asked() { return SYSMOD.no_angle_prompt == 0; }

// False only when the user goes back, with CMDSTA.text_angle unchanged. When the angle is not
// asked, the current one is used and the answer is true. A new angle stays in CMDSTA and is the
// preset next time.
bool ask_text_angle() {
  CONREAL.real_params[9] = CMDSTA.text_angle;
  if (!text_angle_asked()) return true;
  CMDSTA.option_word = ANGLE_OPTION_WORD;
  const float in[1] = {CMDSTA.text_angle};
  float out[1] = {CMDSTA.text_angle};
  key_in_numbered_form(ANGLE_FORM, FORM_MODE_EDIT, nullptr, in, nullptr, out);
  if (CMDSTA.key_status == 0) return false;
  CMDSTA.text_angle = out[0];
  CONREAL.real_params[9] = out[0];
  return true;
}

LinesAnswer key_in_annotation_lines(std::string_view prompt, std::int32_t limit, const std::int32_t (&origin)[2]) {
  const float pitch_real = VIEWST.screen_scale * CMDSTA.char_size * CMDSTA.char_ratios[2];
  // Converting a float that does not fit an integer is undefined, so the pitch is bounded first
  // and one that is not finite becomes 0.
  const std::int32_t pitch =
      std::isfinite(pitch_real) ? static_cast<std::int32_t>(std::clamp(pitch_real, -1e6f, 1e6f)) : 0;
  const bool drawing_font = ATTMOD.text_entry_display == 1;
  const bool screen = ICNTL.no_display != 1;
  const bool save = screen && (!drawing_font || ICNTL.display_depth == 1);
  if (save) saveview();
  // Puts the saved view back on every way out, the early return for BACK included. It acts only if
  // a view was saved.
  struct Restore {
    bool on;
    ~Restore() {
      if (on) restoreview();
    }
  } restore{save};
  // Works directly on the CONWRK words, so the text is already in place for the builder and only
  // the count remains to be set. Each call starts with no lines, so going back and returning loses
  // those keyed before.
  NoteLines note{text_words()};
  const float radians = CMDSTA.text_angle * CMDSTA.deg_to_rad;
  for (;;) {
    // A full note ends the key-in and keeps what it has.
    const std::int32_t room = note.room(limit);
    if (room <= 0) break;
    if (screen) {
      echo_keyed_lines(note.words, note.stored_count());
      // The drawing-font echo restores this image as the line is edited, so
      // it must hold the lines just drawn.
      if (drawing_font) {
        saveview();
        // A view is now saved even if none was at the start, so it must be restored on leaving.
        restore.on = true;
      }
    }
    std::int32_t at[2];
    note_echo_position(origin, note.lines, pitch, drawing_font, radians, at);
    CMDSTA.option_word = LINE_OPTION_WORD;
    ICNTL.keyin_active = 1;
    ICNTL.echo_on = 1;
    ICNTL.echo_angle = CMDSTA.text_angle;
    ICNTL.echo_justification = ICNTL.display_depth > 1 ? SYSMOD.text_justification : 0;
    ICNTL.echo_line = note.lines;
    std::array<char, KEYIN_BUFFER_CHARS> typed;
    typed.fill(' ');
    Prompt36 question(prompt);
    ig05(question, at, room, std::span<char>(typed.data(), typed.size()));
    // Both flags are cleared before the answer is looked at, so that BACK does not leave them on.
    ICNTL.keyin_active = 0;
    ICNTL.echo_on = 0;
    if (CMDSTA.key_status == 0) return LinesAnswer::BACK;
    // The reply is the number of characters typed. Held to the room, which is never more than the
    // buffer, it cannot reach past `typed`.
    const auto n = static_cast<std::size_t>(std::clamp(CMDSTA.reply, 0, room));
    // A line ended with the done key is kept; the done key then ends the
    // key-in.
    const bool done_key = CMDSTA.key_status > 0;
    // The line is added before done_key is looked at; the other way round, the last line would be
    // lost.
    if (!note.add(std::string_view(typed.data(), n), limit) || done_key) break;
  }
  const std::int32_t count = note.stored_count();
  CONWRK.int_params[1] = count;
  return count > 0 ? LinesAnswer::KEYED : LinesAnswer::NOTHING;
}

void echo_keyed_lines(std::span<const std::int32_t> words, std::int32_t count) {
  // Bounded by the storage, so that a wrong count cannot make the copy below read past the words.
  const auto n = static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, std::ssize(words) * 4));
  if (n == 0) return;
  std::string text(n, ' ');
  std::memcpy(text.data(), words.data(), n);
  // ENTHDR is about to be filled in as a line entity just for the output, so the whole header is
  // saved and put back at the end.
  const EnthdrBlock header = ENTHDR;
  const std::int32_t highlight = SYSMOD.highlight_mode;
  flush_screen_polyline();
  set_drawing_colour(8);
  ENTHDR.entity_type = TYPE_LINE;
  ENTHDR.weight = 0;
  ENTHDR.real_count = 10;
  begin_entity_output(1, VIEWST.current_view);
  float origin[3] = {CONREAL.real_params[0], CONREAL.real_params[1], CONREAL.real_params[2]};
  float angle = CMDSTA.text_angle * CMDSTA.deg_to_rad;
  std::int32_t font = CMDSTA.font_index;
  if (font >= 11) SYSMOD.highlight_mode = 1;
  draw_text_string(origin, CMDSTA.char_size, static_cast<std::int32_t>(n), text.data(), 1, angle, font,
                   SYSMOD.text_justification);
  // Sent out while the highlight mode used for the text still holds; only then are the mode and
  // header restored.
  flush_screen_polyline();
  SYSMOD.highlight_mode = highlight;
  ENTHDR = header;
}

// False means that no move follows. A given place does not come back as true: erase_image_then
// leaves for the move step instead.
bool wait_for_new_location(std::int32_t id, std::int32_t depth_word, std::int32_t move_step) {
  // Back from a move: the erase at the old place took pixels from what the
  // annotation crossed, so the views are drawn whole before the next move.
  redraw_if_erased(CMDSTA.link);
  if (id <= 0 || !is_live_entity(id) || work_plane_seen_edge_on()) return false;
  eu04(id);
  const std::vector<float> w = resident_real_data();
  const float saved = CMDSTA.work_depth;
  // Asks for the position at the depth of the annotation itself, so that a move does not change
  // it. The user's own work depth is put back below, whether or not a position was given.
  if (depth_word >= 0 && static_cast<std::size_t>(depth_word) < w.size()) CMDSTA.work_depth = w[depth_word];
  SYSMOD.position_wait = 1;
  float p[3];
  const PositionAnswer a = indicate_position_as("Indicate Position", p, true);
  SYSMOD.position_wait = 0;
  CMDSTA.work_depth = saved;
  if (a != PositionAnswer::GIVEN) return false;
  // Passed on in real_params, since the local point is gone once control leaves for the move step.
  std::copy(p, p + 3, CONREAL.real_params);
  std::int32_t pixel[2];
  work_point_to_pixel(p, pixel);
  draw_cursor_marker(pixel, MOVE_MARKER);
  // The display pass of eg08 erases the annotation at its old place.
  write_journal_record('R', id, 0);
  erase_image_then(id, move_step);
}

std::int32_t annotation_move_step(const MoveSteps& s, std::int32_t step, std::int32_t& built) {
  if (step == s.stored) {
    // The builder ran outside this command, so the new entity's id is picked up from the header
    // block.
    built = ENTHDR.adcom_last_entity;
    Prompt36 title("Adjust Location As Necessary");
    ig01(MESSAGE_AREA, title);
    return s.wait;
  }
  if (step == s.wait) return wait_for_new_location(built, s.depth_word, s.move) ? s.move : 0;
  // Any other step counts as the move. The wait step is set before the layout, so that the next
  // entry asks for yet another place.
  CMDSTA.step = s.wait;
  lay_out_at_new_location(built, s.layout_mode);
  return 0;
}

// ---- The command ----

void prompt_general_note() {
  ICNTL.help_context = HELP_GENERAL_NOTE;
  // Each step gives the next one, and 0 to finish. A step without a case, START among them, begins
  // a new note.
  run_command_steps(
      [&](std::int32_t step) -> std::int32_t {
        switch (step) {
          case ORIGIN: return origin();
          case ANGLE: return ask_text_angle() ? LINES : back_to_origin();
          case LINES: return lines();
          case STORED:
          case MOVE_WAIT:
          case MOVE: return annotation_move_step(NOTE_MOVES, step, note_built);
          default: return start();
        }
      },
      end_command);
}
