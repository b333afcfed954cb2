// The menu question and the repaint the modal commands share.
#include "engine/modals/modal_menus.h"

#include "engine/exec/preferences_file.h"
#include "engine/exec/return_to_menu.h"
#include "engine/prompt/form_catalogue.h"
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

bool preference_fixed(std::int32_t g) {
  std::int32_t code = -g, value = 0;
  process_preferences_file(code, value);
  return code < 0;
}

bool ask_real_form(std::int32_t form, float current, float& keyed) {
  float in[1] = {current}, out[1] = {current};
  key_in_numbered_form(form, FORM_MODE_EDIT, nullptr, in, nullptr, out);
  keyed = out[0];
  return CMDSTA.key_status < 0;
}

bool ask_int_form(std::int32_t form, std::int32_t current, std::int32_t& keyed) {
  std::int32_t in[1] = {current}, out[1] = {current};
  key_in_numbered_form(form, FORM_MODE_EDIT, in, nullptr, out, nullptr);
  keyed = out[0];
  return CMDSTA.key_status < 0;
}
