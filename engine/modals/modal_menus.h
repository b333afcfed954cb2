// What the modal commands share in asking: a menu answered by an item or by
// the back or done key, and the repaint that enters the command again.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/prompt/prompt_record.h"

// A menu's answer: the chosen item (from 1), or one of these.
inline constexpr std::int32_t ANSWER_BACK = 0;  // '[': no answer
inline constexpr std::int32_t ANSWER_DONE = -1;  // ']': cancel

// Asks menu (a, b, c, d) (a menu file may replace the built-in texts).
// Writes what ig02 writes.
std::int32_t ask_modal_menu(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, PromptRef title,
                            OptionListRef options);
// The same for menu (a, b, c, d) titled `title` over `count` options
// ('*'-ended), asked under help context `help`. Writes ICNTL.help_context
// and what ig02 writes.
std::int32_t ask_modal_choice(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::int32_t help,
                              std::string_view title, std::int32_t count, std::string_view options);
// A yes/no question (ig04): true when answered, with CMDSTA.reply 1 for
// yes; false after the back or the done key (CMDSTA.key_status says which).
bool ask_modal_question(std::string_view question);
// Runs a modal command's steps from CMDSTA.step: each step is stored in
// CMDSTA.step, then `take` asks it and gives the next step; 0 ends the
// command at its main menu (step 1). Writes CMDSTA.step.
void run_modal_steps(std::int32_t (*take)(std::int32_t step));
// Entry errors of the modal commands (shown by link 50).
inline constexpr std::int32_t ENTRY_ERROR_NEGATIVE = 23;  // a value below 0
inline constexpr std::int32_t ENTRY_ERROR_NOT_POSITIVE = 24;  // a value of 0 or below
inline constexpr std::int32_t ENTRY_ERROR_FIXED = 33;  // a setting the preferences file fixes

// Refuses a keyed setting with entry error `code`; link 50 shows it and the
// command resumes at step `resume`. Writes CMDSTA.step.
[[noreturn]] void refuse_setting(std::int32_t resume, std::int32_t code);
// An accepted change: SYSMOD.drawing_modified set; gives `next`.
std::int32_t setting_changed(std::int32_t next);
// Menu (a, b, c, d) titled `title` over `count` options ('*'-ended); a
// choice c sets `word` to c - `base` and marks the drawing modified. True
// when a choice was made. Writes ICNTL.help_context (`help`) and what ig02
// writes.
bool set_from_menu(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::int32_t help,
                   std::string_view title, std::int32_t count, std::string_view options, std::int32_t& word,
                   std::int32_t base);

// A modal command's item that only sets one word from its menu (a, b, c, d)
// and goes back to the command's main menu: a choice c sets the word to
// c - base.
struct MenuWordItem {
  std::int32_t step;
  std::int32_t a, b, c, d;
  std::int32_t help;
  std::string_view title;
  std::int32_t count;
  std::string_view options;
  std::int32_t* word;
  std::int32_t base;
};
// Asks the item of `items` whose step is `step` by set_from_menu; false,
// with nothing asked, when none is.
bool ask_menu_word_item(std::span<const MenuWordItem> items, std::int32_t step);

// The preferences the modal commands and sheets ask preference_fixed about
// (the preferences file's item numbers).
enum FixedPreference : std::int32_t {
  PREF_IMPLICIT_POINT = 1,
  PREF_DRAFTING_STANDARD = 11,
  PREF_ARROW_TYPE = 12,
  PREF_LABEL_TEXT_POSITION = 14,
  PREF_DATA_DISPLAY_MODE = 15,
  PREF_AUTOSAVE = 16,
};

// Whether the preferences file fixed preference g (asked with -g).
bool preference_fixed(std::int32_t g);
// ask_modal_choice for a setting that preference `g` may fix: the item
// chosen (1 to `count`), or 0 for any other answer; choosing a fixed setting
// is refused (ENTRY_ERROR_FIXED), the command resuming at step `resume`.
std::int32_t ask_fixable_choice(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::int32_t help,
                                std::string_view title, std::int32_t count, std::string_view options, std::int32_t g,
                                std::int32_t resume);
// A form of one real or integer field preset with `current`: true with the
// keyed value, false for back or done without a value (CMDSTA.key_status
// tells which).
bool ask_real_form(std::int32_t form, float current, float& keyed);
bool ask_int_form(std::int32_t form, std::int32_t current, std::int32_t& keyed);
// Repaints the views (the one-walk redraw first in display mode 9); the
// command is entered again at step `resume`. Writes CMDSTA.step and what
// repnt writes.
void repaint_views(std::int32_t resume);
