// The menu question and the repaint the modal commands share.
#include "engine/modals/modal_menus.h"

#include "engine/exec/block_icntl.h"
#include "engine/exec/preferences_file.h"
#include "engine/exec/return_to_menu.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/store/saved_state.h"

std::int32_t ask_modal_menu(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, PromptRef title,
                            OptionListRef options) {
  ask_menu_with_file(a, b, c, d, title, options);
  if (CMDSTA.key_status < 0) return CMDSTA.reply;
  return CMDSTA.key_status == 0 ? ANSWER_BACK : ANSWER_DONE;
}

std::int32_t ask_modal_choice(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::int32_t help,
                              std::string_view title, std::int32_t count, std::string_view options) {
  KeptMenu& menu = kept_menu(a, b, c, d, title, count, options);
  ICNTL.help_context = help;
  return ask_modal_menu(a, b, c, d, menu.title, menu.options);
}

bool ask_modal_question(std::string_view question) {
  static Prompt36 shown;
  shown = Prompt36(question);
  ig04(shown);
  return CMDSTA.key_status < 0;
}

void run_modal_steps(std::int32_t (*take)(std::int32_t step)) {
  std::int32_t step = CMDSTA.step;
  for (;;) {
    CMDSTA.step = step;
    step = take(step);
    if (step == 0) {
      CMDSTA.step = 1;
      return;
    }
  }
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

std::int32_t ask_fixable_choice(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::int32_t help,
                                std::string_view title, std::int32_t count, std::string_view options, std::int32_t g,
                                std::int32_t resume) {
  const std::int32_t item = ask_modal_choice(a, b, c, d, help, title, count, options);
  if (item < 1 || item > count) return 0;
  if (preference_fixed(g)) refuse_setting(resume, ENTRY_ERROR_FIXED);
  return item;
}

bool ask_real_form(std::int32_t form, float current, float& keyed) {
  const float preset[1] = {current};
  float out[1] = {current};
  const FormAnswer a = ask_form(form, CMDSTA.option_word, preset, out);
  keyed = out[0];
  return a == FormAnswer::VALUES;
}

bool ask_int_form(std::int32_t form, std::int32_t current, std::int32_t& keyed) {
  const std::int32_t preset[1] = {current};
  std::int32_t out[1] = {current};
  const FormAnswer a = ask_form(form, CMDSTA.option_word, {}, {}, preset, out);
  keyed = out[0];
  return a == FormAnswer::VALUES;
}

void refuse_setting(std::int32_t resume, std::int32_t code) {
  CMDSTA.step = resume;
  go_to_link_with_option(code);
}

std::int32_t setting_changed(std::int32_t next) {
  SYSMOD.drawing_modified = 1;
  return next;
}

bool set_from_menu(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::int32_t help,
                   std::string_view title, std::int32_t count, std::string_view options, std::int32_t& word,
                   std::int32_t base) {
  const std::int32_t item = ask_modal_choice(a, b, c, d, help, title, count, options);
  if (item < 1 || item > count) return false;
  word = item - base;
  SYSMOD.drawing_modified = 1;
  return true;
}

bool ask_menu_word_item(std::span<const MenuWordItem> items, std::int32_t step) {
  for (const MenuWordItem& m : items) {
    if (m.step != step) continue;
    set_from_menu(m.a, m.b, m.c, m.d, m.help, m.title, m.count, m.options, *m.word, m.base);
    return true;
  }
  return false;
}
