// Menu questions and yes/no questions. The answer comes back in
// CMDSTA.key_status (-1 an answer, 0 back, 1 done) and CMDSTA.reply (the
// chosen option, or 1 yes and 2 no).
//
// ig02  ask for one option of a list
// ig04  ask a yes/no question
#pragma once

#include <cstdint>

#include "engine/prompt/prompt_record.h"

// The most options a list can offer: one key each.
constexpr std::int32_t MAX_OPTION_KEYS = 30;

// ig02, menu question: one option of a list; the prompt's count is cut to the
// question width and written back. Reads ICNTL.dialog_mode, ICNTL.no_display,
// CMDSTA.display_mode and CMDSTA.menu_list_mode (1: the options are listed; 'M'
// switches it). Writes CMDSTA.reply, CMDSTA.key_status, CMDSTA.prompt_layout,
// SYSMOD.prompt_state and the input-wait words of gru03; CMDSTA.option_word and
// MACSTA.prompt_busy are 0 afterwards.
void ig02(PromptRef prompt, OptionListRef list);
// In dialog mode the list-box dialog, otherwise ig02.
void ask_menu_choice(PromptRef prompt, OptionListRef list);
// Always the list-box dialog, in its fixed-size form.
void ask_menu_choice_dialog(PromptRef prompt, OptionListRef list);

// ig04, ask a yes/no question. In dialog mode a message box, which may keep the
// question in CMDSTA.last_prompt as caption; otherwise ig02 over "Yes*No*" (or
// the yes/no menu file). Writes what ig02 writes.
void ig04(PromptRef question);
// In dialog mode the question on the status bar answered by the option keys
// of "yes" and "no", otherwise ig04.
void ask_yes_no_or_menu(PromptRef question);

// Turns the list-box dialog's result (the item, 0 for Done without an item,
// -1 for Cancel) into CMDSTA.key_status and CMDSTA.reply.
void take_menu_dialog_result(std::int32_t result);
