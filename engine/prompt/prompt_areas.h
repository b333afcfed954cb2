// The prompt areas: questions in the question column, the current message on
// the message line and hints (shown only on the status bar in dialog mode).
//
// ig01  show a prompt in an area
// ig08  clear an area
// ig06  show a message and wait for a key
// ig07  show a question and wait for a key
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/prompt/prompt_record.h"

// A slash-separated message: the character count of the whole text, the
// number of lines, then the text with '/' between the lines. A negative line
// count only reserves room.
template <std::size_t N>
struct SlashMessage {
  std::int32_t count = 0;
  std::int32_t lines = 0;
  char text[N];

  constexpr SlashMessage(std::string_view s, std::int32_t line_count) : lines(line_count) {
    std::fill(text, text + N, ' ');
    const std::size_t n = std::min(s.size(), N);
    std::copy(s.data(), s.data() + n, text);
    count = static_cast<std::int32_t>(n);
  }
};

// The areas a prompt record is shown in.
enum PromptArea : std::int32_t {
  QUESTION_AREA = 1,  // the question column
  MESSAGE_AREA = 2,  // the message line: the current message
  HINT_AREA = 3,  // hints: the status bar, in dialog mode only
};

// What ig08 clears.
enum PromptClear : std::int32_t {
  CLEAR_QUESTION_COLUMN = 1,  // the question column's answer mark
  CLEAR_MESSAGE_LINE = 2,  // the current message and its answer mark
  CLEAR_QUESTION_LINE = 3,  // the current line of the question column
  CLEAR_QUESTION_LINE_SHORT = 4,  // its first 20 characters
};

// ig01, show a prompt record in an area. A count above the area's limit (35
// characters in the question and message areas, 56 otherwise, and never past
// the record's field) is cut and written back into the record. Reads
// ICNTL.dialog_mode and CMDSTA.display_mode. Writes CMDSTA.prompt_layout,
// CMDSTA.answer_marks, CMDSTA.last_prompt (the message of the message area, or
// the caption a dialog shows) and, in the line layouts, SYSMOD.prompt_state; a
// full question column is cleared first.
void ig01(PromptArea area, PromptRef record);

// A command's title (at most 36 characters) in the message area, through ig01.
void show_command_title(std::string_view text);

// The text-mode half of ig01 without the count limits and without dialog
// mode; the hint area is shown as a question.
void show_prompt_text_raw(PromptArea area, PromptRef record);

// ig08, clear a part of the prompt areas; values outside PromptClear act as
// CLEAR_QUESTION_COLUMN. Reads ICNTL.dialog_mode, CMDSTA.display_mode,
// CMDSTA.prompt_layout and CMDSTA.answer_marks. CLEAR_MESSAGE_LINE empties
// CMDSTA.last_prompt and, in dialog mode, shows the first hint again unless
// ICNTL.keep_hint is 1 (then cleared); the next question or message asked
// outside the operations menu (CMDSTA.link 2) takes that hint away again.
// Writes SYSMOD.prompt_state (0) in the line layouts.
void ig08(PromptClear area);

// ig06, message and wait: shows a slash-separated message in the question
// column and waits for any key. Reads ICNTL.dialog_mode and
// CMDSTA.display_mode. Writes CMDSTA.prompt_layout, the input-wait words of
// gru03 and CMDSTA.option_word (0); CMDSTA.redraw_request is held at 1 while it
// waits.
void ig06(std::int32_t count, std::int32_t lines, std::string_view text);
// ig06 for a SlashMessage.
template <std::size_t N>
void ig06(const SlashMessage<N>& m) {
  ig06(m.count, m.lines, std::string_view(m.text, N));
}

// Shows a message chain (consecutive records; one whose last counted
// character is '/' continues with the next) and waits for any key.
void show_message_wait_key(std::span<const Prompt36> chain);
// One message record shown, then any key waited for.
void show_message_and_wait(std::string_view text);

// ig07, question and wait: shows a question in the question area and waits
// for any key or button. Writes what ig01 writes, the input-wait words of gru03
// and CMDSTA.option_word (0); MACSTA.prompt_busy is 1 while it waits. After a
// grid snap key it snaps the cursor to the grid (SYSMOD.grid_point); a macro
// being recorded takes the keys.
void ig07(PromptRef record);
// As ig07, with 'C' taken as 'G' (snap to the grid) when the grid snap keys
// are "C, G, And First Mouse Button".
void wait_key_with_prompt_c(PromptRef record);

// Whether the running command shows its dialogs with the current message as
// caption, so that dialog mode keeps its prompts in CMDSTA.last_prompt.
bool command_shows_prompt_caption();

// One input wait of a prompt routine: CMDSTA.input_mask and, unless it holds
// 3, SYSMOD.wait_kind are set for the wait, and the wait kind is 0 after it.
void prompt_wait(std::int32_t input_mask, std::int32_t wait_kind, std::int32_t& event_class, std::int32_t& answer);

// Writes a text of the prompt areas at a screen position.
void write_prompt_text(std::string_view text, std::int32_t x, std::int32_t y);

// Empties the question column for a new listing: return_to_top_menu(0)
// outside the display modes first to last, repntm within them.
void clear_question_column(std::int32_t first_repntm_mode, std::int32_t last_repntm_mode);
