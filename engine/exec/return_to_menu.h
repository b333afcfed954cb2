// Return-to-menu routines: reset the prompt areas, and go back to the
// command loop after errors.
//
// repntm  reset the prompt areas
#pragma once

#include <cstdint>

// repntm, reset the prompt areas: the saved prompt layout becomes the live
// one (so the line, column and cell counters start again) and the answer
// marks are cleared; with a display the prompt region is erased.
// Writes CMDSTA.prompt_layout and CMDSTA.answer_marks.
void repntm();

// Resets the prompt areas and redraws the views through link 82 when
// CMDSTA.redraw_request is 0, -1 or -2 (the word becomes 0; no return);
// with -3 it returns, with any other word it counts the word up and returns.
void repnt();

// repntd, repaint in display mode 9: as repnt with the repaint of that
// layout; the input wait calls it before repnt in display mode 9.
void repntd();

// Erases the prompt and menu text area to the background: from the left
// edge to 36 characters right of the question column, from the top of the
// window down to the last question line used. Nothing without a display.
void erase_prompt_region();

// Returns the menu stack to its top level and restores the prompt layout;
// mode 1 then ends the command through link 84 (no return); modes 0 and 2
// return. Does nothing when ICNTL.display_depth is 1.
void return_to_top_menu(std::int32_t mode);

// CMDSTA.option_word := 30, CMDSTA.menu_group := 0, then the transfer to
// ADCOM.return_link. Called after entity-database errors.
[[noreturn]] void go_to_link_after_db_error();
