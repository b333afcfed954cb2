// Return to the menu: repnt, repntd, repntm, return_to_top_menu and the
// transfers after numbered messages and database errors.
#include "engine/exec/return_to_menu.h"

#include <algorithm>

#include "engine/display/display_commands.h"
#include "engine/display/display_passes.h"
#include "engine/display/graphics_area.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/store/block_adcom.h"
#include "engine/store/saved_state.h"
#include "engine/window/cursor.h"
#include "engine/window/main_window.h"
#include "engine/window/window_commands.h"

MenuReturnWords MENU_RETURN{};

namespace {

// Grid mode 3 with the grid display not refused (grid state 4) erases with
// the grid pattern.
bool grid_pattern_on() { return SYSMOD.grid_on == 1 && SYSMOD.grid_state == 3; }

// Clears the prompt strip unless the display-list file is kept dynamically
// or the output goes to a device.
void clear_prompt_strip() {
  if (MENU_RETURN.dynamic_display_file != 0 || CMDSTA.output_target >= 2) return;
  clear_prompt_line_words();
  erase_prompt_region();
  forget_listed_options();
  prompt_layout() = saved_prompt_layout();
}

void apply_redraw_rule(std::int32_t redraw_link) {
  if (redraw_request_redraws(CMDSTA.redraw_request)) transfer_to_link(redraw_link);
}

}  // namespace

void clear_prompt_line_words() {
  for (AnswerMark& m : answer_marks()) m.width = 0;
}

void erase_prompt_region() {
  if (ICNTL.no_display == 1) return;
  const PromptLayout& l = prompt_layout();
  const std::int32_t lines = std::max({l.line, take_deepest_question_line(), 1});
  const std::int32_t lowest = question_line_y(lines) - text_descent;
  const std::int32_t height = std::max(VIEWST.window_height - lowest, 0);
  fill_screen_box(0, 0, 0, question_column_x() + 36 * l.char_width, height);
  (void)take_deepest_question_line();
}

bool redraw_request_redraws(std::int32_t& r) {
  if (r == -2 || r == -1) r = 0;
  if (r == 0) return true;
  if (r != -3) ++r;
  return false;
}

void repntm() {
  // The erase reaches down to the last line used, so it comes first.
  erase_prompt_region();
  prompt_layout() = saved_prompt_layout();
  clear_prompt_line_words();
  MENU_RETURN.banner_shown = 0;
  MENU_RETURN.menu_shown = 0;
  SYSMOD.menu_state = 0;
}

void repnt_clear_prompt() {
  MENU_RETURN.banner_shown = 0;
  CMDSTA.redraw_return_link = CMDSTA.link;
  clear_prompt_strip();
  if (grid_pattern_on()) repntd();
  apply_redraw_rule(LINK_ONE_WALK_REDRAW);
}

void repnt() {
  if (resize_shade_image() == 1) {
    gru8b(1);
    render_shaded_view();
    repntm();
    gru19();
    gru20();
    transfer_to_link(LINK_DISPLAY_CONTROL);
  }
  set_cursor_tracking(-1);
  MENU_RETURN.banner_shown = 0;
  // The redraw-request rule is applied once per call, with repnt's own link.
  CMDSTA.redraw_return_link = CMDSTA.link;
  clear_prompt_strip();
  apply_redraw_rule(LINK_PASS_R);
}

void repntd() {
  set_cursor_tracking(-1);
  MENU_RETURN.banner_shown = 1;
  CMDSTA.redraw_return_link = CMDSTA.link;
  MENU_RETURN.display_list_replay = 1;
  if (MENU_RETURN.dynamic_display_file == 0 && CMDSTA.output_target < 2) {
    clear_prompt_line_words();
    repntm();
    gru8b(grid_pattern_on() ? 24 : 1);
    prompt_layout() = saved_prompt_layout();
  }
  apply_redraw_rule(LINK_ONE_WALK_REDRAW);
}

void redraw_after_erase(std::int32_t then_link) {
  const std::int32_t link = CMDSTA.link;
  CMDSTA.link = then_link;
  if (CMDSTA.display_mode == 9) repntd();
  repnt();
  CMDSTA.link = link;
}

void redraw_if_erased(std::int32_t then_link) {
  if (screen_erase() != ScreenErase::NONE) redraw_after_erase(then_link);
}

void return_to_top_menu(std::int32_t mode) {
  if (ICNTL.display_depth == 1) return;
  repntm();
  while (SYSMOD.screen_overlay > 1) SYSMOD.screen_overlay -= 2;
  if (SYSMOD.repaint_pending != 0) {
    SYSMOD.repaint_pending = 0;
    repnt();
  }
  CMDSTA.redraw_return_link = CMDSTA.link;
  prompt_layout() = saved_prompt_layout();
  clear_prompt_line_words();
  if (ICNTL.no_display == 0 && ICNTL.display_depth > 1) gru8b(mode == 2 ? 1 : 0);
  if (mode == 1) {
    SYSMOD.repaint_pending = 2;
    transfer_to_link(LINK_REDRAW_END);
  }
  SYSMOD.repaint_pending = 0;
}

void go_to_link_with_option(std::int32_t n) {
  CMDSTA.option_word = n;
  transfer_to_link(LINK_SHOW_MESSAGE);
}

void go_to_link_after_db_error() {
  CMDSTA.option_word = 30;
  CMDSTA.menu_group = 0;
  // An error met while a redraw draws ends the redraw, and the menu shows
  // its message: the link that asked for the redraw (the drawing
  // management's hand-over, a command's repaint) would ask for it again and
  // meet the error again, without end.
  if (is_redraw_link(running_link())) {
    end_redraw_after_error();
    transfer_to_link(LINK_OPERATIONS_MENU);
  }
  transfer_to_link(ADCOM.return_link);
}
