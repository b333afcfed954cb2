// General note prompting (link 92): the origin, the text angle, the lines of
// the note echoed while they are typed, the hand-over to the builder (link
// 94), and the move of the new note to where the user indicates.
//
// Sections: the keyed lines; the steps; the command.
#include "engine/drafting/note_prompting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/display/screen_layer.h"
#include "engine/drafting/annotation_builders.h"
#include "engine/drafting/drafting_commands.h"
#include "engine/drafting/drafting_layout.h"
#include "engine/drafting/text_origin.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_dispatch.h"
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
#include "engine/window/annotation_dialogs.h"
#include "engine/window/draw_primitives.h"

// ---- The keyed lines ----

std::int32_t NoteLines::room(std::int32_t limit) const {
  const std::int32_t counter = word_counter();
  if (counter >= limit) return 0;
  const auto capacity = static_cast<std::int32_t>(words.size()) * 4;
  return std::clamp(std::min((limit - counter) * 4, capacity - count - 1), 0, KEYIN_BUFFER_CHARS);
}

bool NoteLines::add(std::string_view line, std::int32_t limit) {
  if (line.empty()) return false;
  const auto n = std::min<std::int32_t>(static_cast<std::int32_t>(line.size()), room(limit));
  if (n <= 0) return false;
  pack_text_chars(words, static_cast<std::size_t>(count), line.substr(0, static_cast<std::size_t>(n)));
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

enum Step : std::int32_t { START = 1, ORIGIN = 2, ANGLE = 3, LINES = 4, STORED = 5, MOVE_WAIT = 6, MOVE = 7 };

constexpr std::int32_t NOTE_PROMPT_KIND = TYPE_NOTE;
constexpr std::int32_t ANGLE_FORM = 92;
constexpr std::int32_t ANGLE_OPTION_WORD = 631;
constexpr std::int32_t LINE_OPTION_WORD = 632;
constexpr std::int32_t MOVE_MARKER = 7;

struct Run {
  std::int32_t origin_pixel[2] = {0, 0};
  std::int32_t pitch = 0;  // screen line pitch, whole pixels
  bool saved_view = false;
  std::int32_t note = 0;  // the note built last
};
Run run;

void show_title(std::string_view text) {
  Prompt36 title(text);
  ig01(MESSAGE_AREA, title);
}

void end_command() {
  if (run.saved_view) restoreview();
  run.saved_view = false;
  eg01();
  ig08(CLEAR_MESSAGE_LINE);
  CMDSTA.step = START;
}

bool angle_asked() { return SYSMOD.no_angle_prompt == 0; }

std::span<std::int32_t> text_words() { return {CONWRK.int_params + 2, static_cast<std::size_t>(NOTE_TEXT_WORDS)}; }

// ---- The steps ----

std::int32_t start() {
  show_title("General Note");
  CONWRK.prompt_kind = NOTE_PROMPT_KIND;
  CONWRK.text_step = TEXT_STEP_START;
  run = Run{};
  return ORIGIN;
}

std::int32_t origin() {
  const TextOriginAnswer a = locate_drafting_text();
  run.origin_pixel[0] = CONWRK.text_pixel[0];
  run.origin_pixel[1] = CONWRK.text_pixel[1];
  if (a != TextOriginAnswer::COMPLETE) return 0;
  if (ICNTL.dialog_mode == 1) {
    show_title("General Note");
    if (run_note_dialog() <= 0) return 0;
    CMDSTA.step = STORED;
    transfer_to_link(CMDSTA.next_link);
  }
  return angle_asked() ? ANGLE : LINES;
}

std::int32_t angle() {
  CONREAL.real_params[9] = CMDSTA.text_angle;
  CMDSTA.option_word = ANGLE_OPTION_WORD;
  const float in[1] = {CMDSTA.text_angle};
  float out[1] = {CMDSTA.text_angle};
  key_in_numbered_form(ANGLE_FORM, FORM_MODE_EDIT, nullptr, in, nullptr, out);
  if (CMDSTA.key_status == 0) {
    CONWRK.text_step = TEXT_STEP_START;
    return ORIGIN;
  }
  CMDSTA.text_angle = out[0];
  CONREAL.real_params[9] = out[0];
  return LINES;
}

// Steps 4 to 8: the lines keyed one by one under the echo, until an empty
// line, the done key or a full note.
std::int32_t lines() {
  CONREAL.real_params[9] = CMDSTA.text_angle;
  const float pitch = VIEWST.display_factor * CMDSTA.char_size * CMDSTA.char_ratios[2];
  run.pitch = std::isfinite(pitch) ? static_cast<std::int32_t>(std::clamp(pitch, -1e6f, 1e6f)) : 0;
  const bool drawing_font = ATTMOD.text_entry_display == 1;
  if (ICNTL.no_display != 1 && (!drawing_font || ICNTL.display_depth == 1) && !run.saved_view) {
    saveview();
    run.saved_view = true;
  }
  NoteLines note{text_words()};
  const float radians = CMDSTA.text_angle * CMDSTA.deg_to_rad;
  for (;;) {
    const std::int32_t room = note.room(NOTE_WORD_LIMIT);
    if (room <= 0) break;
    std::int32_t at[2];
    note_echo_position(run.origin_pixel, note.lines, run.pitch, drawing_font, radians, at);
    CMDSTA.option_word = LINE_OPTION_WORD;
    ICNTL.keyin_active = 1;
    ICNTL.echo_on = 1;
    ICNTL.echo_angle = CMDSTA.text_angle;
    ICNTL.echo_justification = ICNTL.display_depth > 1 ? SYSMOD.text_justification : 0;
    ICNTL.echo_line = note.lines;
    std::array<char, KEYIN_BUFFER_CHARS> typed;
    typed.fill(' ');
    Prompt36 question("Key In Note");
    ig05(question, at, room, std::span<char>(typed.data(), typed.size()));
    ICNTL.keyin_active = 0;
    ICNTL.echo_on = 0;
    if (CMDSTA.key_status == 0) {
      if (angle_asked()) return ANGLE;
      CONWRK.text_step = TEXT_STEP_START;
      return ORIGIN;
    }
    const auto n = static_cast<std::size_t>(std::clamp(CMDSTA.reply, 0, room));
    const bool done_key = CMDSTA.key_status > 0;
    if (!note.add(std::string_view(typed.data(), done_key ? 0 : n), NOTE_WORD_LIMIT)) break;
  }
  const std::int32_t count = note.stored_count();
  if (count == 0) return 0;
  CONWRK.int_params[1] = count;
  if (run.saved_view) restoreview();
  run.saved_view = false;
  CMDSTA.step = STORED;
  transfer_to_link(CMDSTA.next_link);
}

std::int32_t stored() {
  run.note = ENTHDR.adcom_last_entity;
  show_title("Adjust Location As Necessary");
  return MOVE_WAIT;
}

std::int32_t move_wait() {
  const std::int32_t id = run.note;
  if (id <= 0 || !is_live_entity(id) || work_plane_seen_edge_on()) return 0;
  eu04(id);
  const std::vector<float> w = resident_real_data();
  const float saved = CMDSTA.work_depth;
  if (w.size() > 3) CMDSTA.work_depth = w[3];
  SYSMOD.cursor_readout = 1;
  float p[3];
  const PositionAnswer a = indicate_position_as("Indicate Position", p, true);
  SYSMOD.cursor_readout = 0;
  CMDSTA.work_depth = saved;
  if (a != PositionAnswer::GIVEN) return 0;
  std::copy(p, p + 3, CONREAL.real_params);
  std::int32_t pixel[2];
  work_point_to_pixel(p, pixel);
  draw_cursor_marker(pixel, MOVE_MARKER);
  SYSMOD.highlight_mode = 1;
  CMDSTA.list_redraw = 1;
  CMDSTA.step = MOVE;
  write_journal_record('R', id, 0);
  std::int32_t erased = id;
  eg08(erased);
}

[[noreturn]] void move() {
  CMDSTA.step = MOVE_WAIT;
  SYSMOD.highlight_mode = 0;
  CMDSTA.list_redraw = 0;
  CONWRK.layout_entity = run.note;
  CONWRK.layout_mode = LAYOUT_NOTE;
  CONWRK.text_step = TEXT_STEP_START;
  layout_drafting_entity();
  end_command();
  transfer_to_link(CMDSTA.link);
}

}  // namespace

// ---- The command ----

void prompt_general_note() {
  ICNTL.help_context = HELP_GENERAL_NOTE;
  std::int32_t step = CMDSTA.step;
  for (;;) {
    CMDSTA.step = step;
    switch (step) {
      case ORIGIN: step = origin(); break;
      case ANGLE: step = angle(); break;
      case LINES: step = lines(); break;
      case STORED: step = stored(); break;
      case MOVE_WAIT: step = move_wait(); break;
      case MOVE: move();
      default: step = start(); break;
    }
    if (step == 0) {
      end_command();
      return;
    }
  }
}
