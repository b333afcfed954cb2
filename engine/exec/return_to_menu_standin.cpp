// Stand-in until the return-to-menu routines are built: the prompt layout is
// reset (there is no screen to erase and no menu stack yet), and the transfer
// that follows a database error.
#include "engine/exec/return_to_menu.h"

#include <cstdlib>

#include "engine/store/saved_state.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/prompt/prompt_layout.h"

void repntm() {
  prompt_layout() = saved_prompt_layout();
  for (AnswerMark& m : answer_marks()) m.width = 0;
}

void return_to_top_menu(std::int32_t mode) {
  if (ICNTL.display_depth == 1) return;
  repntm();
  CMDSTA.return_link = CMDSTA.link;
  if (mode == 1) clink(LINK_REDRAW_END);
}

void go_to_link_after_db_error() {
  CMDSTA.option_word = 30;
  CMDSTA.menu_group = 0;
  transfer_to_link(ADCOM.return_link);
}
