// Return to the menu: the routines that end a command's work (repnt, repntd,
// repntm, return_to_top_menu), the numbered-message transfer and the
// transfer after an entity-database error.
//
//   repnt   reset the prompt area, then redraw through link 82 or return
//   repntd  the same with the one-walk redraw of link 85
//   repntm  reset the prompt window state and return
#pragma once

#include <cstdint>

// Words of the prompt area that the return to the menu resets.
struct MenuReturnWords {
  std::int32_t banner_shown;  // 1 while the banner stands in the prompt area
  std::int32_t menu_shown;  // 1 while a menu is listed in the prompt area
  std::int32_t display_list_replay;  // 1: the next redraw replays the display-list file
  std::int32_t
      dynamic_display_file;  // 1 while the display-list file is kept dynamically: the prompt strip is left alone
};
extern MenuReturnWords MENU_RETURN;

// The redraw-request rule: whether a return to the menu redraws now, given
// the request word r, which it changes in place: -2 and -1 become 0 and
// redraw, 0 redraws, -3 stays and returns, any other value is counted up by
// one and returns. Touches no shared words.
[[nodiscard]] bool redraw_request_redraws(std::int32_t& r);

// repnt, return to the menu: with a shaded image on show, renders it again
// and goes to link 81; otherwise resets the cursor tracking and the prompt
// strip and applies the redraw-request rule with link 82.
// Reads CMDSTA.redraw_request, CMDSTA.output_target, ICNTL.no_display.
// Writes CMDSTA.redraw_request, CMDSTA.redraw_return_link, MENU_RETURN.
void repnt();
// repntd, return to the menu with the one-walk redraw: as repnt, but the
// graphics area is erased first and the redraw link is 85.
// Reads and writes the words of repnt and MENU_RETURN.display_list_replay.
void repntd();
// The views drawn whole again after an erase, which drew a picture in the
// background colour over the pixels it shared with the curves it crossed or
// touched; the redraw then enters `then_link`, as it enters the command of a
// plain repnt (display mode 9 redraws through repntd). Returns, with
// CMDSTA.link as it was, only when the redraw-request rule holds the redraw
// back. Reads and writes the words of repnt and repntd.
void redraw_after_erase(std::int32_t then_link);
// redraw_after_erase when the screen lost pixels to an erase since the last
// whole redraw (screen_erase, screen_layer.h); otherwise nothing.
void redraw_if_erased(std::int32_t then_link);
// The prompt-strip clearing of repnt (banner off, redraw return link set),
// then the redraw-request rule with link 85.
void repnt_clear_prompt();
// repntm, reset the prompt window: the saved prompt layout becomes the live
// one, the answer marks, banner and menu-shown flags are cleared and, with a
// display, the prompt area is erased. Writes CMDSTA.prompt_layout,
// CMDSTA.answer_marks, MENU_RETURN, SYSMOD.menu_state.
void repntm();

// Resets the prompt areas and redraws the views through link 82 when
// CMDSTA.redraw_request is 0, -1 or -2 (the word becomes 0; no return);
// with -3 it returns, with any other word it counts the word up and returns.
void repnt();

// Clears the widths of the answer marks on the prompt lines.
void clear_prompt_line_words();

// Erases the prompt and menu text area to the background: from the left
// edge to 36 characters right of the question column, from the top of the
// window down to the last question line used. Nothing without a display.
void erase_prompt_region();

// Returns the menu stack to its top level and restores the prompt layout;
// mode 1 then ends the command through link 84 (no return); modes 0 and 2
// return (2 erases the graphics area with argument 1). Does nothing when
// ICNTL.display_depth is 1.
// Reads and writes SYSMOD.screen_overlay (the menu stack depth),
// SYSMOD.repaint_pending, CMDSTA.redraw_return_link.
void return_to_top_menu(std::int32_t mode);

// Raises numbered message n: stores it in CMDSTA.option_word and goes to
// link 50, which shows it and enters the command again at its step.
[[noreturn]] void go_to_link_with_option(std::int32_t n);

// CMDSTA.option_word := 30, CMDSTA.menu_group := 0, then the transfer to
// ADCOM.return_link; an error raised while a redraw runs (a display pass,
// the one-walk pass, the end of a redraw) ends the redraw and goes to the
// operations menu (link 2) instead. Called after entity-database errors.
[[noreturn]] void go_to_link_after_db_error();
