// Text key-in: the one-line editor (ig05) and the question with its answer field (ig05a).
//
// Sections: the edit buffer; echo; ig05; ig05a.
#include "engine/prompt/text_keyin.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/display/block_dspscr.h"
#include "engine/display/screen_layer.h"
#include "engine/display/stroke_output.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/screen_mapping.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/input_reader.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/store/saved_state.h"
#include "engine/text/block_txtmod.h"
#include "engine/text/text_drawing.h"
#include "engine/text/text_layout.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/drawing_modes.h"
#include "engine/window/text_fonts.h"
#include "engine/window/window_services.h"

// ---- The edit buffer ----

void KeyInEditor::start() {
  std::fill(std::begin(buffer), std::end(buffer), ' ');
  std::fill(std::begin(widths), std::end(widths), 0);
  std::fill(std::begin(second_byte), std::end(second_byte), false);
  cursor = 1;
  text_width = 0;
  lead_pending = false;
}

std::int32_t KeyInEditor::last_char_start() const {
  const std::int32_t end = cursor - 1;  // bytes typed
  if (end <= 0) return 0;
  return second_byte[end - 1] && end >= 2 ? end - 2 : end - 1;
}

void KeyInEditor::set_last_width(std::int32_t width) {
  if (cursor < 2) return;
  widths[cursor - 2] = width;
  text_width += width;
}

KeyInStep KeyInEditor::take_key(std::int32_t key, bool lead_byte, bool blank_freed, std::int32_t& removed_width) {
  removed_width = 0;
  if (key == 13) return KeyInStep::FINISH;
  if (key == 8) {
    if (cursor <= 1) return KeyInStep::IGNORED;
    // A lead byte still waiting for its trail goes alone; a completed
    // double-byte character goes with both bytes.
    const std::int32_t start = lead_pending ? cursor - 2 : last_char_start();
    for (std::int32_t k = start; k < cursor - 1; ++k) {
      removed_width += widths[k];
      widths[k] = 0;
      second_byte[k] = false;
      if (blank_freed) buffer[k] = ' ';
    }
    text_width -= removed_width;
    cursor = start + 1;
    lead_pending = false;
    return KeyInStep::REMOVED;
  }
  if (key < 32 || key > 255) return KeyInStep::REFUSED;
  if (cursor > KEYIN_BUFFER_CHARS) return KeyInStep::FINISH;
  const std::int32_t at = cursor - 1;
  buffer[at] = static_cast<char>(key);
  widths[at] = 0;
  ++cursor;
  if (lead_pending) {
    second_byte[at] = true;
    lead_pending = false;
    return KeyInStep::STORED;
  }
  second_byte[at] = false;
  if (lead_byte) {
    lead_pending = true;
    return KeyInStep::LEAD_STORED;
  }
  return KeyInStep::STORED;
}

bool in_place_echo_erases(bool blank_or_backspace, std::int32_t justification, std::int32_t font_word,
                          std::int32_t font_11_kind) {
  if (blank_or_backspace || justification != 0) return true;
  return font_word >= 11 && font_11_kind == 1;
}

std::size_t copy_keyin_words(const KeyInEditor& editor, std::span<char> text) {
  const std::size_t typed = static_cast<std::size_t>(std::max(editor.typed(), 0));
  const std::size_t whole_words = (typed + 3) / 4 * 4;
  const std::size_t n = std::min({whole_words, text.size(), static_cast<std::size_t>(KEYIN_BUFFER_CHARS)});
  std::memcpy(text.data(), editor.buffer, n);
  return n;
}

namespace {

// ---- Echo ----

// The key-in in progress; it outlives a call so that an interrupted key-in
// goes on where it stopped.
struct KeyInState {
  KeyInEditor editor;
  bool in_place = false;  // the text is drawn in the drawing
  float origin[3] = {0, 0, 0};  // the position in the current view (in-place echo)
  std::int32_t position[2] = {0, 0};
};
KeyInState keyin;

// Without a display the console shows what was typed: nothing is echoed.
bool screen_echo() { return ICNTL.no_display != 1; }

// The echo colour on the screen pen, and remembered as the pen's colour:
// the strokes drawn after the key-in compare their colour with the
// remembered one, and would otherwise go on drawing in the echo's colour.
void select_echo_colour() {
  const std::int32_t colour = readable_text_colour();
  set_drawing_colour(colour);
  DSPSCR.screen_colour = colour;
}

// In the dialog style the typed text stands over the drawing's field, which
// no prompt of the question area clears: it goes with the key-in.
void erase_echo_over_drawing() {
  if (ICNTL.dialog_mode != 1 || keyin.in_place || !screen_echo() || keyin.editor.text_width <= 0) return;
  erase_text_cell(keyin.position[0], keyin.position[1], keyin.editor.text_width);
}

void draw_mark(std::int32_t flag) {
  const KeyInEditor& e = keyin.editor;
  mark_prompt_cursor(keyin.position[0] + e.text_width - 1, keyin.position[1], flag);
}

// The whole text again as a drawing text in the echo colour.
void draw_text_in_place() {
  const KeyInEditor& e = keyin.editor;
  flush_screen_polyline();
  select_echo_colour();
  float origin[3] = {keyin.origin[0], keyin.origin[1], keyin.origin[2]};
  float angle = ICNTL.echo_angle * CMDSTA.deg_to_rad;
  std::int32_t font = font_number_of_word(CMDSTA.text_font_word);
  draw_text_string(origin, CMDSTA.char_size, e.typed(), e.buffer, 1, angle, font, 0);
}

// Shows the character just completed.
void show_character(std::int32_t width_before) {
  const KeyInEditor& e = keyin.editor;
  const std::int32_t start = e.last_char_start();
  const std::int32_t bytes = e.typed() - start;
  const bool blank = bytes == 1 && e.buffer[start] == ' ';
  if (!screen_echo()) return;
  if (keyin.in_place) {
    if (in_place_echo_erases(blank, ICNTL.echo_justification, CMDSTA.text_font_word, TXTMOD.font_kind[10]))
      restoreview();
    draw_text_in_place();
    return;
  }
  if (blank) {
    erase_text_cell(keyin.position[0] + width_before, keyin.position[1], e.text_width - width_before);
  } else {
    const std::int32_t at[2] = {keyin.position[0] + width_before, keyin.position[1]};
    write_readable_text(bytes, e.buffer + start, at);
  }
}

// Shows a removed character: its cell erased, or the text drawn again.
void show_removal(std::int32_t removed_width) {
  if (!screen_echo()) return;
  if (keyin.in_place) {
    restoreview();
    draw_text_in_place();
    return;
  }
  erase_text_cell(keyin.position[0] + keyin.editor.text_width, keyin.position[1], removed_width);
}

// The text typed so far, drawn again after a repaint.
void redraw_typed_text() {
  const KeyInEditor& e = keyin.editor;
  if (e.typed() <= 0 || !screen_echo()) return;
  if (keyin.in_place) {
    draw_text_in_place();
  } else {
    write_readable_text(e.typed(), e.buffer, keyin.position);
  }
}

void start_keyin(PromptRef prompt, const std::int32_t (&position)[2]) {
  ICNTL.keyin_open = 1;
  keyin.editor.start();
  flush_screen_polyline();
  select_echo_colour();
  keyin.position[0] = position[0];
  keyin.position[1] = position[1];
  keyin.in_place = ICNTL.text_in_drawing > 0 && ATTMOD.live_text_echo == 1;
  if (keyin.in_place) {
    begin_entity_output(1, VIEWST.current_view);
    map06a(position, keyin.origin);
  }
  if (prompt.count() > 0) ig01(QUESTION_AREA, prompt);
}

void continue_keyin(PromptRef prompt) {
  const PromptLayout& l = prompt_layout();
  if (ICNTL.no_display != 1 && last_prompt().count > 0) write_prompt_text(last_prompt().view(), l.m_x, l.m_y);
  if (prompt.count() > 0) ig01(QUESTION_AREA, prompt);
  redraw_typed_text();
}

void finish_keyin(PromptRef prompt, std::span<char> text) {
  CMDSTA.reply = keyin.editor.typed();
  draw_mark(0);
  erase_echo_over_drawing();
  CMDSTA.in_prompt = 0;
  copy_keyin_words(keyin.editor, text);
  if (prompt.count() > 0) ig08(CLEAR_QUESTION_COLUMN);
  CMDSTA.option_word = 0;
  set_cursor_shape(1);
  flush_graphics();
  ICNTL.keyin_open = 0;
}

}  // namespace

// ---- ig05 ----

void ig05(PromptRef prompt, const std::int32_t (&position)[2], std::int32_t maximum, std::span<char> text) {
  // Never more than the edit buffer, nor more than the caller's text takes.
  maximum = std::clamp(maximum, 1, KEYIN_BUFFER_CHARS);
  if (!text.empty())
    maximum = std::min(maximum, static_cast<std::int32_t>(std::min<std::size_t>(text.size(), KEYIN_BUFFER_CHARS)));
  if (ICNTL.keyin_open == 0)
    start_keyin(prompt, position);
  else
    continue_keyin(prompt);

  KeyInEditor& e = keyin.editor;
  bool mark_moved = false;
  for (;;) {
    CMDSTA.in_prompt = 1;
    if (!(keyin.in_place && e.typed() > 0) && !mark_moved) draw_mark(1);
    mark_moved = false;
    std::int32_t event_class = 0, answer = 0;
    prompt_wait(0x102, 2, event_class, answer);
    if (CMDSTA.key_status >= 0) break;
    const std::int32_t key = SYSMOD.last_key;
    // A click is a pick, never a typed letter.
    if (key == KEY_PICK && last_key_was_button_pick()) continue;
    const bool lead = !e.lead_pending && is_dbcs_lead_byte(key) != 0;
    // A two-byte character that would not fit is refused, so that the reply
    // never exceeds the maximum.
    if (lead && e.cursor >= maximum) {
      bell();
      continue;
    }
    const std::int32_t width_before = e.text_width;
    std::int32_t removed_width = 0;
    const KeyInStep step = e.take_key(key, lead, !keyin.in_place, removed_width);
    if (step == KeyInStep::FINISH) break;
    switch (step) {
      case KeyInStep::IGNORED: continue;
      case KeyInStep::REFUSED: bell(); continue;
      case KeyInStep::REMOVED:
        draw_mark(0);
        show_removal(removed_width);
        draw_mark(1);
        mark_moved = true;
        break;
      case KeyInStep::LEAD_STORED: break;
      case KeyInStep::STORED: {
        const std::int32_t start = e.last_char_start();
        draw_mark(0);
        e.set_last_width(get_text_width(e.buffer + start, e.typed() - start));
        show_character(width_before);
        break;
      }
      case KeyInStep::FINISH: break;
    }
    // A full field ends as Enter does.
    if (e.cursor > maximum) break;
  }
  finish_keyin(prompt, text);
}

void close_keyin_left_by_transfer() {
  if (ICNTL.keyin_open == 0) return;
  draw_mark(0);
  erase_echo_over_drawing();
  ICNTL.keyin_open = 0;
  CMDSTA.in_prompt = 0;
  ICNTL.text_entry = 0;
}

void ig05(PromptRef prompt, const std::int32_t (&position)[2], std::int32_t maximum, std::span<std::int32_t> text) {
  char bytes[KEYIN_BUFFER_CHARS];
  const std::size_t n = std::min(text.size_bytes(), sizeof bytes);
  std::memcpy(bytes, text.data(), n);
  ig05(prompt, position, maximum, std::span<char>(bytes, n));
  std::memcpy(text.data(), bytes, n);
}

// ---- ig05a ----

namespace {

// Where the answer goes in the question area; false when the area had to be
// cleared first and the question must be shown again.
bool place_answer_field(std::int32_t maximum, std::int32_t (&field)[2]) {
  PromptLayout& l = prompt_layout();
  const std::int32_t mode = CMDSTA.display_mode;
  if (mode != 0 && mode != 6) {
    field[0] = l.q_x;
    field[1] = l.q_y - (l.q_line + 1) * l.line_height;
    l.q_line += 2;
    l.line = l.q_line;
    return true;
  }
  const std::int32_t cell = std::max(l.q_cell, 1);
  l.q_needed = (std::max(maximum, 1) - 1) / cell;
  if (l.q_needed > l.q_cells_left) {
    if (l.q_line != 0 && l.q_line >= l.q_lines) {
      if (l.column + 1 <= l.columns) {
        ++l.column;
        l.q_x += (l.text_width + 4) * l.char_width;
        l.q_line = 0;
      } else {
        if (mode == 0)
          return_to_top_menu(0);
        else
          repntm();
        return false;
      }
    }
    ++l.q_line;
    l.q_cells_left = 3;
    l.line = l.q_line;
  }
  field[0] = std::abs(l.q_cells_left - 3) * l.char_width * (l.q_cell + 1) + l.q_x;
  field[1] = l.q_y - (l.q_line - 1) * l.line_height;
  l.q_cells_left = l.q_cells_left - l.q_needed - 1;
  return true;
}

}  // namespace

void ig05a(PromptRef prompt, std::int32_t maximum, std::span<char> text) {
  std::int32_t field[2] = {0, 0};
  // A clear of a full question area leaves room, so the second round places
  // the field; the bound only guards against a layout that never has room.
  for (int round = 0; round < 3; ++round) {
    ICNTL.text_entry = 1;
    ig01(QUESTION_AREA, prompt);
    if (place_answer_field(maximum, field)) break;
  }
  if (maximum > 0) {
    Prompt36 no_prompt;
    ig05(no_prompt, field, maximum, text);
    const PromptLayout& l = prompt_layout();
    AnswerMark& mark = answer_marks()[QUESTION_AREA];
    mark.width = ((2 - l.q_cells_left) * l.q_cell + l.q_cell) * l.char_width;
    mark.y = l.line_height / 3 + field[1];
  }
  CMDSTA.option_word = 0;
  ICNTL.text_entry = 0;
  MACSTA.prompt_busy = 0;
}

void ig05a(PromptRef prompt, std::int32_t maximum, std::span<std::int32_t> text) {
  char bytes[KEYIN_BUFFER_CHARS];
  const std::size_t n = std::min(text.size_bytes(), sizeof bytes);
  std::memcpy(bytes, text.data(), n);
  ig05a(prompt, maximum, std::span<char>(bytes, n));
  std::memcpy(text.data(), bytes, n);
}
