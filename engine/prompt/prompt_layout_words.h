// The prompt layout and answer marks as the command-state block holds them.
#pragma once

#include <cstdint>

// CMDSTA.prompt_layout: 26 words. Positions are window pixels with y growing
// upwards; widths are in characters unless said otherwise.
struct PromptLayout {
  std::int32_t text_width;  // most characters of a question or message
  std::int32_t column_lines;  // lines per column of the question area
  std::int32_t columns;
  std::int32_t capacity;  // lines over all columns
  std::int32_t line;  // lines used in the current column
  std::int32_t column;  // current column, from 1
  std::int32_t column_x;
  std::int32_t top_y;
  // Question area in the cell layout; q_x is the current column's x.
  std::int32_t q_width, q_cell, q_lines, q_needed, q_line, q_cells_left, q_x, q_y;
  // Message area in the cell layout; m_x, m_y are the message line.
  std::int32_t m_width, m_cell, m_lines, m_needed, m_line, m_cells_left, m_x, m_y;
  std::int32_t char_width;  // pixels
  std::int32_t line_height;  // pixels
};
static_assert(sizeof(PromptLayout) == 26 * 4);

// One answer mark: the width in pixels of the stroke that marks an answered
// prompt, and its y.
struct AnswerMark {
  std::int32_t width;
  std::int32_t y;
};
