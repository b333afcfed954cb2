// The prompt layout built from the window size, and the question column's positions.
#include "engine/prompt/prompt_layout.h"

#include <algorithm>
#include <utility>

#include "engine/exec/block_icntl.h"
#include "engine/store/saved_state.h"

namespace {
PromptLayout saved_layout{};
// The message shown now; the block's word keeps its place in the image.
PromptText<60> current_message;
}  // namespace

PromptLayout& prompt_layout() { return CMDSTA.prompt_layout; }
AnswerMark (&answer_marks())[3] { return CMDSTA.answer_marks; }
PromptText<60>& last_prompt() { return current_message; }
PromptLayout& saved_prompt_layout() { return saved_layout; }

void build_prompt_layout(std::int32_t char_width, std::int32_t line_height) {
  if (ICNTL.no_display == 1) {
    char_width = 7;
    line_height = 9;
  }
  // A font without height would make every column hold no line.
  if (line_height < 1) line_height = 1;
  if (char_width < 1) char_width = 1;

  PromptLayout l{};
  l.text_width = 35;
  l.columns = 1;
  l.line = 0;
  l.column = 1;
  l.column_x = 4;
  l.m_x = 4;
  l.m_y = VIEWST.window_height - line_height;
  l.top_y = l.m_y - line_height;
  l.q_y = l.top_y;
  l.q_x = 4;
  l.q_width = 35;
  l.q_cell = 8;
  l.q_cells_left = -1;
  l.m_width = 34;
  l.m_cell = 8;
  l.m_lines = 1;
  l.m_cells_left = -1;
  l.char_width = char_width;
  l.line_height = line_height;

  std::int32_t lines = 25;
  if (SYSMOD.status_line == 1 && ICNTL.no_display != 1) {
    if (CMDSTA.display_mode == 9) {
      lines = 29;
    } else if (SYSMOD.menu_font == 1) {
      lines = static_cast<std::int32_t>((l.top_y - 3.6 * line_height - 3) / line_height + 1);
    } else {
      lines = l.top_y / line_height + 1;
    }
    // A window too low for one line still gets one.
    if (lines < 1) lines = 1;
  }
  l.column_lines = l.capacity = l.q_lines = lines;

  CMDSTA.prompt_layout = l;
  saved_layout = l;
}

std::int32_t question_column_x() {
  const PromptLayout& l = CMDSTA.prompt_layout;
  return l.column_x + (l.column - 1) * (l.text_width + 4) * l.char_width;
}

namespace {
std::int32_t deepest_line = 0;  // the lowest question line placed since the last erase
}  // namespace

std::int32_t question_line_y(std::int32_t n) {
  const PromptLayout& l = CMDSTA.prompt_layout;
  deepest_line = std::max(deepest_line, n);
  return l.top_y - (n - 1) * l.line_height;
}

std::int32_t take_deepest_question_line() { return std::exchange(deepest_line, 0); }
