// The prompt layout: where the question column and the message line lie,
// and how much of them is used.
#pragma once

#include <cstdint>

#include "engine/prompt/prompt_layout_words.h"
#include "engine/prompt/prompt_record.h"

// The prompt layer's words of CMDSTA, and the copy repntm restores.
PromptLayout& prompt_layout();  // CMDSTA.prompt_layout
AnswerMark (&answer_marks())[3];  // CMDSTA.answer_marks, areas 0-2
PromptText<60>& last_prompt();  // CMDSTA.last_prompt, the current message
PromptLayout& saved_prompt_layout();  // the copy repntm restores

// Builds the layout from the window height (VIEWST.window_height) and the
// font's character width and line height (7 and 9 without a display), and
// keeps it as the saved copy as well.
void build_prompt_layout(std::int32_t char_width, std::int32_t line_height);

// The x of the current column of the question area.
std::int32_t question_column_x();
// The y of line n (from 1) of the question column; the line counts as
// used until the next take_deepest_question_line.
std::int32_t question_line_y(std::int32_t n);
// The lowest question line used since the last call (0 none), which the
// erase of the prompt region must reach even after the layout was reset.
std::int32_t take_deepest_question_line();
