// Stand-in until the return-to-menu routines are built: the prompt layout is
// reset (the prompt region is erased without the font's descent, and there
// is no menu stack yet) and the redraw request rule of repnt; repntd is repnt.
#include "engine/exec/return_to_menu.h"

#include <algorithm>

#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/store/saved_state.h"

void erase_prompt_region() {
  if (ICNTL.no_display == 1) return;
  const PromptLayout& l = prompt_layout();
  const std::int32_t lowest = question_line_y(std::max(l.line, 1));
  const std::int32_t height = std::max(VIEWST.window_height - lowest, 0);
  fill_screen_box(0, 0, 0, question_column_x() + 36 * l.char_width, height);
}

void repntm() {
  erase_prompt_region();
  prompt_layout() = saved_prompt_layout();
  for (AnswerMark& m : answer_marks()) m.width = 0;
}

void repnt() {
  repntm();
  std::int32_t& request = CMDSTA.redraw_request;
  if (request >= -2 && request <= 0) {
    request = 0;
    transfer_to_link(LINK_PASS_R);
  }
  if (request != -3) ++request;
}

// The layout of display mode 9 has no repaint of its own yet.
void repntd() { repnt(); }

void return_to_top_menu(std::int32_t mode) {
  if (ICNTL.display_depth == 1) return;
  repntm();
  CMDSTA.return_link = CMDSTA.link;
  if (mode == 1) clink(LINK_REDRAW_END);
}
