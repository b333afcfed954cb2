// The menu-box panel of the menu-box layout (display mode 9): up to six rows
// of three boxes below the prompt area, each showing its caption; a click on
// a box plays its keystrokes (the input reader decides what a click does).
//
//   gru19   menu-box panel (declared with the display commands)
#pragma once

#include <cstdint>

inline constexpr std::int32_t MENU_BOX_ROWS = 6;
inline constexpr std::int32_t MENU_BOX_COLUMNS = 3;

// One box in window pixels, y from the top, inclusive bounds.
struct MenuBoxCell {
  std::int32_t left = 0;
  std::int32_t right = 0;
  std::int32_t top = 0;
  std::int32_t bottom = 0;
};

// The box of row `row` (1 the top row, 6 the lowest) and column `column`
// (1-3) in a window `height` pixels high with character cells `cell_width`
// by `cell_height`. Touches no shared words.
MenuBoxCell menu_box_cell(std::int32_t row, std::int32_t column, std::int32_t height, std::int32_t cell_width,
                          std::int32_t cell_height);
// The number of box rows (0-6, counted from the lowest) whose tops lie below
// the prompt area of `prompt_lines` lines. Touches no shared words.
std::int32_t menu_box_rows_fitting(std::int32_t height, std::int32_t cell_height, std::int32_t prompt_lines);
// The box number (1-18) the panel shows in row `row` from the top and column
// `column` while `rows_shown` rows are shown: the highest row shown holds
// boxes 1-3. 0 for a row that is not shown. Touches no shared words.
std::int32_t menu_box_number(std::int32_t row, std::int32_t column, std::int32_t rows_shown);

// The rows gru19 could show when it drew the panel last (0-6).
extern std::int32_t menu_box_rows;
