// The menu question and the repaint the modal commands share.
#include "engine/modals/modal_menus.h"

#include "engine/exec/return_to_menu.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/store/saved_state.h"

std::int32_t ask_modal_menu(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, PromptRef title,
                            OptionListRef options) {
  load_menu_file(a, b, c, d, title, options);
  ig02(title, options);
  if (CMDSTA.key_status < 0) return CMDSTA.reply;
  return CMDSTA.key_status == 0 ? ANSWER_BACK : ANSWER_DONE;
}

void repaint_views(std::int32_t resume) {
  CMDSTA.step = resume;
  if (CMDSTA.display_mode == 9) repntd();
  repnt();
}
