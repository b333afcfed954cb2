// The prompt areas: line and cell layouts, clearing, messages and key waits.
#include "engine/prompt/prompt_areas.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/grid_snap.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/macro_recording.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/prompt/prompt_tables.h"
#include "engine/store/saved_state.h"
#include "engine/window/prompt_dialogs.h"
#include "engine/window/prompt_window.h"

namespace {

constexpr std::int32_t MESSAGE_BOX_CHARS = 255;
constexpr std::int32_t MARK_RIGHT_LIMIT = 4095;

// The hint pane shows the operations menu's "Select your next operation",
// which a clear of the message line put there. It is the menu's: a command
// that asks its own question (a position, a value) takes it away, so that
// the status bar never asks for an operation while a command asks for
// something else. A hint of the command's own replaces it.
bool operations_hint_shown = false;

bool in_line_layout() { return CMDSTA.display_mode >= 7 && CMDSTA.display_mode <= 9; }
bool in_mode_0_or_6() { return CMDSTA.display_mode == 0 || CMDSTA.display_mode == 6; }

// The current message takes the record's count (cut to limit) and characters.
// The record may be the current message itself.
void keep_as_current_message(PromptRef r, std::int32_t limit) {
  // The characters are copied out first because set() blanks the field before it copies, so a view
  // into the current message itself would be wiped.
  const std::string text(r.view().substr(0, static_cast<std::size_t>(std::min(limit, 60))));
  last_prompt().set(text);
}

// Display modes 7, 8 and 9: one prompt per line.
void show_in_line_layout(PromptArea area, PromptRef r, bool raw) {
  PromptLayout& l = prompt_layout();
  if (area == MESSAGE_AREA) {
    keep_as_current_message(r, 60);
    repntm();
    write_prompt_text(r.view(), l.m_x, l.m_y);
    return;
  }
  // State 0, left by ig08 in these modes, means the earlier questions are done, so the first
  // question after it starts on an emptied column. State 1 lets the following ones stack below it.
  if (SYSMOD.prompt_state == 0) repntm();
  SYSMOD.prompt_state = 1;
  if (ICNTL.no_display != 1 && last_prompt().count > 0) write_prompt_text(last_prompt().view(), l.m_x, l.m_y);
  // The raw form clears one question later.
  if (raw ? l.line > l.column_lines : l.line >= l.column_lines) repntm();
  // The layout is read through a reference, so a reset by repntm just above is already seen here.
  // The line counter holds lines used, hence the + 1 for the line to write.
  write_prompt_text(r.view(), l.q_x, question_line_y(l.line + 1));
  ++l.line;
}

// Every other display mode: lines of four cells that short prompts share.
void show_in_cell_layout(PromptArea area, PromptRef r) {
  // The references pick the message or the question half of the layout, so one piece of code
  // updates either set of counters in place.
  PromptLayout& l = prompt_layout();
  const bool message = area == MESSAGE_AREA;
  std::int32_t& cell = message ? l.m_cell : l.q_cell;
  std::int32_t& lines = message ? l.m_lines : l.q_lines;
  std::int32_t& needed = message ? l.m_needed : l.q_needed;
  std::int32_t& line = message ? l.m_line : l.q_line;
  std::int32_t& left = message ? l.m_cells_left : l.q_cells_left;
  std::int32_t& x = message ? l.m_x : l.q_x;
  std::int32_t& y = message ? l.m_y : l.q_y;
  const std::int32_t count = r.readable();

  // A full column is cleared once; when the clear left it full (the menu
  // could not be reset) the layout is reset, and then the prompt is written
  // regardless rather than waiting for room that never comes.
  for (int clears = 0;; ++clears) {
    // Counts the cells needed beyond the first: with cells of 8, a prompt of 20 characters gives
    // 19 / 8 = 2, so three cells. Repeat mode 3 claims all four cells and so a line of its own.
    needed = CMDSTA.repeat_mode == 3 ? 3 : (count - 1) / std::max(cell, 1);
    if (needed <= left) break;
    const bool full = line != 1 && line >= lines;
    const bool last_column = l.column + 1 > l.columns;
    if (full && last_column && clears < 2) {
      if (clears == 0)
        clear_question_column(6, 9);
      else
        repntm();
      continue;
    }
    // The next column starts a text width plus 4 characters to the right. The line goes to 0
    // because the increment below makes it 1.
    if (full && !last_column) {
      ++l.column;
      x += (l.text_width + 4) * l.char_width;
      line = 0;
    }
    // A new line has four cells, counted as 3 beyond the first. The loop ends here without testing
    // the fit again, so a prompt longer than four cells is still written.
    ++line;
    left = 3;
    // The shared line counter follows the question area only. ig06, show_message_wait_key and the
    // line clears of ig08 go by it.
    if (!message) l.line = line;
    break;
  }

  const std::int32_t written_y = y - (line - 1) * l.line_height;
  // Each cell takes one blank more than its characters. After a 20-character prompt on a fresh
  // line, 0 is left, so the next short prompt starts at 3 * 9 = 27 characters from x.
  write_prompt_text(r.view(), std::abs(left - 3) * l.char_width * (cell + 1) + x, written_y);
  // The result is -1 or lower once the line is used up, and then even a one-cell prompt moves to a
  // new line.
  left = left - needed - 1;
  if (message) keep_as_current_message(r, 60);
  if (!(message && CMDSTA.display_mode == 2)) {
    AnswerMark& mark = answer_marks()[message ? 2 : 1];
    // The stroke runs from the start of the line over the cells used so far, without the blanks
    // between them: with cells of 8 and 0 left, 2 * 8 + 8 = 24 characters, and never more than 35.
    mark.width = std::min((2 - left) * cell + cell, 35) * l.char_width;
    mark.y = l.line_height / 3 + written_y;
  }
}

// Keeps CMDSTA.redraw_request at 1 while a message waits.
class RedrawRequestHeld {
 public:
  // The old value is put back by the destructor, so the request is restored however the message
  // routine returns. Copying is barred because a second object would restore it twice.
  RedrawRequestHeld() : saved_(CMDSTA.redraw_request) { CMDSTA.redraw_request = 1; }
  ~RedrawRequestHeld() { CMDSTA.redraw_request = saved_; }
  RedrawRequestHeld(const RedrawRequestHeld&) = delete;
  RedrawRequestHeld& operator=(const RedrawRequestHeld&) = delete;

 private:
  std::int32_t saved_;
};

// Gives the waiting messages the same start as a question in the line layouts: the column is
// emptied only if no question is open.
void start_line_layout_prompt() {
  if (!in_line_layout()) return;
  if (SYSMOD.prompt_state == 0) repntm();
  SYSMOD.prompt_state = 1;
}

// The wait that ends a message: any key.
void wait_after_message() {
  std::int32_t event_class = 0;
  std::int32_t answer = 0;
  prompt_wait(2, 2, event_class, answer);
  if (in_mode_0_or_6()) ig08(CLEAR_QUESTION_LINE);
  CMDSTA.option_word = 0;
}

// Shared body of ig07 and its 'C' variant; prompt_busy covers the span from showing the prompt to
// clearing it.
void wait_key_with_prompt(PromptRef r, bool c_is_g) {
  MACSTA.prompt_busy = 1;
  ig01(QUESTION_AREA, r);
  std::int32_t event_class = 0;
  std::int32_t answer = 0;
  // Events of a class above 4 do not answer the prompt and are read past. The mask is set anew
  // before each read.
  do {
    CMDSTA.input_mask = 0x1c;
    gru03(event_class, answer);
  } while (event_class > 4);

  if (CMDSTA.key_status < 0 && SYSMOD.grid_on == 1 && SYSMOD.grid_state != 4) {
    // The key is replaced in SYSMOD itself, so the test below and later readers of last_key see
    // 'G'.
    if (c_is_g && ATTMOD.grid_snap_mode == 0 && (SYSMOD.last_key == 'C' || SYSMOD.last_key == 'c'))
      SYSMOD.last_key = 'G';
    if (SYSMOD.last_key == 'G' || SYSMOD.last_key == 'g') snap_cursor_to_grid();
  }
  // An empty prompt showed nothing, so there is no answer to mark.
  if (r.count() > 0) ig08(CLEAR_QUESTION_COLUMN);
  CMDSTA.option_word = 0;
  MACSTA.prompt_busy = 0;
  if (MACSTA.state == 2) record_macro_keys(-2);
}

}  // namespace

void prompt_wait(std::int32_t input_mask, std::int32_t wait_kind, std::int32_t& event_class, std::int32_t& answer) {
  CMDSTA.input_mask = input_mask;
  // A wait kind of 3 belongs to someone else and is left alone. It is tested again after the read,
  // so a 3 set during the wait survives as well.
  if (SYSMOD.wait_kind != 3) SYSMOD.wait_kind = wait_kind;
  gru03(event_class, answer);
  if (SYSMOD.wait_kind != 3) SYSMOD.wait_kind = 0;
}

void write_prompt_text(std::string_view text, std::int32_t x, std::int32_t y) {
  gru02(static_cast<std::int32_t>(text.size()), text.data(), {x, y}, 1);
}

bool command_shows_prompt_caption() {
  const std::int32_t sub = CMDSTA.sub_item;
  // Some links count only with certain sub items, drafting codes or replies; a link not listed
  // keeps no caption.
  switch (CMDSTA.link) {
    case 0: return CMDSTA.reply == 3;
    case 3: return sub == 1 || sub == 2;
    case 13: return sub == 3;
    case 92: return CMDSTA.drafting_code == 34 || CMDSTA.drafting_code == 38;
    case 121: return sub == 1 || sub == 11;
    case 4:
    case 5:
    case 6:
    case 9:
    case 18:
    case 45:
    case 55:
    case 58:
    case 63:
    case 67:
    case 70:
    case 75:
    case 76:
    case 100:
    case 103:
    case 139:
    case 144: return true;
    default: return false;
  }
}

void clear_question_column(std::int32_t first_repntm_mode, std::int32_t last_repntm_mode) {
  if (CMDSTA.display_mode >= first_repntm_mode && CMDSTA.display_mode <= last_repntm_mode)
    repntm();
  else
    return_to_top_menu(0);
}

void ig01(PromptArea area, PromptRef r) {
  // The destructor flushes on each way out, including the early returns for empty prompts and for
  // hints outside dialog mode.
  struct FlushOnExit {
    ~FlushOnExit() { flush_graphics(); }
  } flush_on_exit;

  std::int32_t& count = r.count();
  if (count <= 0) return;
  const PromptLayout& l = prompt_layout();
  const bool question_or_message = area == QUESTION_AREA || area == MESSAGE_AREA;
  if (question_or_message) {
    // The count is a reference into the caller's record, so the cut stays there after the call.
    if (count > l.text_width) count = l.text_width;
  } else if (count > 56) {
    count = 56;
  }
  // A 40-byte record in the hint area holds 36 characters, not 56.
  if (count > r.width()) count = r.width();
  if (count <= 0) return;

  if (ICNTL.dialog_mode == 1) {
    // A new hint overwrites the menu's hint, so only the flag is dropped. A question or message
    // from another link has to blank the hint pane itself.
    if (!question_or_message) {
      operations_hint_shown = false;
    } else if (operations_hint_shown && CMDSTA.link != LINK_OPERATIONS_MENU) {
      set_status_text(1, "");
      operations_hint_shown = false;
    }
    show_prompt_on_status(area, r.view());
    if (!question_or_message) return;
    if (command_shows_prompt_caption())
      keep_as_current_message(r, 34);
    else
      last_prompt().count = 0;
    // With no caption wanted, the count is zeroed so that a message kept by an earlier command
    // does not remain current.
    return;
  }
  if (!question_or_message) return;
  if (in_line_layout())
    show_in_line_layout(area, r, false);
  else
    show_in_cell_layout(area, r);
}

void show_prompt_text_raw(PromptArea area, PromptRef r) {
  const PromptArea shown_area = area == MESSAGE_AREA ? MESSAGE_AREA : QUESTION_AREA;
  if (in_line_layout())
    show_in_line_layout(shown_area, r, true);
  else
    show_in_cell_layout(shown_area, r);
  flush_graphics();
}

void ig08(PromptClear area) {
  PromptLayout& l = prompt_layout();
  std::int32_t old_message_count = 0;
  if (area == CLEAR_MESSAGE_LINE) {
    // Kept before the count is zeroed, since the test for modes 0 and 6 further down needs to know
    // whether a message was there.
    old_message_count = last_prompt().count;
    last_prompt().count = 0;
    if (ICNTL.dialog_mode == 1) {
      if (ICNTL.keep_hint != 1) {
        ig01(HINT_AREA, hint_table(0, 1)[0]);
        // Set after the call because ig01 drops the flag for any hint it shows.
        operations_hint_shown = true;
        note_operations_hint_shown();
      }
      // keep_hint holds for one clear only.
      ICNTL.keep_hint = 0;
    }
  }

  if (area == CLEAR_QUESTION_LINE || area == CLEAR_QUESTION_LINE_SHORT) {
    const std::int32_t chars = area == CLEAR_QUESTION_LINE_SHORT ? 20 : std::min(l.text_width, 34);
    const std::int32_t width = chars * l.char_width;
    if (width <= 0) return;
    const std::int32_t x = question_column_x();
    const std::int32_t y = question_line_y(l.line);
    // The line is cleared with a horizontal stroke: 34 characters of 7 pixels give one 238 pixels
    // long, starting at the column's x.
    draw_screen_segment(4, {x, y, x + width, y});
    return;
  }

  if (in_line_layout()) {
    // Nothing is drawn here; the next question finds state 0 and empties the column.
    SYSMOD.prompt_state = 0;
    return;
  }
  const bool message = area == CLEAR_MESSAGE_LINE;
  if (message && in_mode_0_or_6() && old_message_count == 0) return;
  const AnswerMark& mark = answer_marks()[message ? 2 : 1];
  // A width of 0 means that no prompt has set this mark.
  if (mark.width <= 0) return;
  const std::int32_t x = message ? l.m_x : l.q_x;
  draw_screen_segment(4, {x, mark.y, std::min(x + mark.width, MARK_RIGHT_LIMIT), mark.y});
}

void ig06(std::int32_t count, std::int32_t lines, std::string_view buffer) {
  const std::string_view text = buffer.substr(
      0, static_cast<std::size_t>(std::clamp<std::int32_t>(count, 0, static_cast<std::int32_t>(buffer.size()))));
  if (ICNTL.dialog_mode == 1) {
    show_warning_lines(text.substr(0, MESSAGE_BOX_CHARS));
    return;
  }

  RedrawRequestHeld held;
  start_line_layout_prompt();
  PromptLayout& l = prompt_layout();
  // Outside modes 0 and 6 one more line must be free. With a capacity of 25 and 22 lines used, a
  // 3-line message clears the column first (22 + 3 + 1 = 26), while in mode 0 it still fits.
  const std::int32_t extra = in_mode_0_or_6() ? 0 : 1;
  if (l.q_line != 0 && (l.column - 1) * l.column_lines + l.line + std::abs(lines) + extra > l.capacity)
    clear_question_column(6, 9);

  std::size_t position = 0;
  const std::size_t most = static_cast<std::size_t>(std::max(l.text_width + 1, 1));
  // A negative line count skips the loop: its size was reserved above, but no text is written.
  for (std::int32_t i = 0; i < lines; ++i) {
    if (l.line >= l.column_lines) {
      ++l.column;
      l.line = 0;
    }
    ++l.line;
    const std::string_view rest = text.substr(std::min(position, text.size()));
    const std::size_t slash = rest.find('/');
    const std::size_t segment = slash == std::string_view::npos ? rest.size() : slash;
    // A segment longer than the limit goes on in the next pass and uses up one of the counted
    // lines: with a text width of 35, 40 characters are written as 36 and 4.
    const std::size_t taken = std::min(segment, most);
    write_prompt_text(rest.substr(0, taken), question_column_x(), question_line_y(l.line));
    position += taken;
    // The separator is skipped only when its segment is finished; a cut segment resumes at its
    // next character.
    if (taken == segment && slash != std::string_view::npos) ++position;  // the '/' itself
  }

  // Brings the cell layout in step with the lines just written; -1 cells left makes the next
  // question start below the message.
  l.q_line = l.line;
  l.q_cells_left = -1;
  l.q_x = question_column_x();
  wait_after_message();
}

void show_message_wait_key(std::span<const Prompt36> chain) {
  // The chain ends at the first record whose last counted character is not
  // '/', and never past the records given.
  std::size_t records = 0;
  while (records < chain.size()) {
    const std::string_view text = chain[records].view();
    ++records;
    if (text.empty() || text.back() != '/') break;
  }

  if (ICNTL.dialog_mode == 1) {
    std::string joined;
    for (std::size_t i = 0; i < records; ++i) {
      // A record's closing '/' is where the box breaks the line.
      std::string_view text = chain[i].view();
      const bool continued = !text.empty() && text.back() == '/';
      if (continued) text.remove_suffix(1);
      joined += text;
      if (continued) joined += '\n';
    }
    show_warning_records(joined);
    return;
  }

  RedrawRequestHeld held;
  start_line_layout_prompt();
  PromptLayout& l = prompt_layout();
  for (std::size_t i = 0; i < records; ++i) {
    std::string_view text = chain[i].view();
    if (!text.empty() && text.back() == '/') text.remove_suffix(1);
    write_prompt_text(text, question_column_x(), l.top_y - l.line_height * (l.line + static_cast<std::int32_t>(i)));
  }
  l.line += static_cast<std::int32_t>(records);
  l.q_line = l.line;
  l.q_cells_left = -1;
  wait_after_message();
}

void show_message_and_wait(std::string_view text) {
  const Prompt36 record(text);
  // The chain points at a local record, which is enough because the call returns only after the
  // message is done with.
  show_message_wait_key(std::span<const Prompt36>(&record, 1));
}

void ig07(PromptRef r) { wait_key_with_prompt(r, false); }

void wait_key_with_prompt_c(PromptRef r) { wait_key_with_prompt(r, true); }

void show_command_title(std::string_view text) {
  // A named record is needed because ig01 may write a cut count back into it.
  Prompt36 title(text);
  ig01(MESSAGE_AREA, title);
}
