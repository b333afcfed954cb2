// The pick list of the file and drawing listings: one 10-word cell per
// listed line in IBCOM, so that a pick of the line answers the asking
// command through the input layer.
//
// Cell n (from 1) takes IBCOM words 10n-9 to 10n: words 1-7 the name (28
// characters, blank padded), word 8 the sheet. Words 10, 20, 30 and 40
// describe the page: the list's left edge, the first line's position (its
// distance below the top of the window, less two line heights, plus the
// font's descent), the mark 55 and the number of cells on the page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::int32_t PICK_CELL_WORDS = 10;
inline constexpr std::int32_t PICK_LIST_X_WORD = 10;
inline constexpr std::int32_t PICK_LIST_TOP_WORD = 20;
inline constexpr std::int32_t PICK_LIST_MARK_WORD = 30;
inline constexpr std::int32_t PICK_LIST_COUNT_WORD = 40;
inline constexpr std::int32_t PICK_LIST_MARK = 55;
// Cells that fit IBCOM with room to spare; a page never holds more.
inline constexpr std::int32_t MOST_PICK_CELLS = 500;

// Sets up an empty pick list with its left edge and first-line position.
void start_pick_list(std::int32_t left_x, std::int32_t first_line);
// A new page: no cells.
void clear_pick_page();
// Adds the next cell: the name (cut or blank padded to 28) and the sheet.
// False, and nothing added, when the page holds MOST_PICK_CELLS already.
[[nodiscard]] bool add_pick_cell(std::string_view name, std::int32_t sheet);

std::int32_t pick_cell_count();
// The 28-character name and the sheet of cell n (1-based); empty and 0
// outside the cells of the page.
std::string pick_cell_name(std::int32_t n);
std::int32_t pick_cell_sheet(std::int32_t n);
