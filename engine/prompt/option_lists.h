// Menu questions and yes/no questions. The answer comes back in
// CMDSTA.key_status (-1 an answer, 0 back, 1 done) and CMDSTA.reply (the
// chosen option, or 1 yes and 2 no).
#pragma once

#include <cstdint>

#include "engine/prompt/prompt_record.h"

// The most options a list can offer: one key each.
constexpr std::int32_t MAX_OPTION_KEYS = 30;

// Asks for one option of a list; the prompt's count is cut to the question
// width and written back.
void ig02(PromptRef prompt, OptionListRef list);
// In dialog mode the list-box dialog, otherwise ig02.
void ask_menu_choice(PromptRef prompt, OptionListRef list);
// Always the list-box dialog, in its fixed-size form.
void ask_menu_choice_dialog(PromptRef prompt, OptionListRef list);

// Asks a yes/no question.
void ig04(PromptRef question);
// In dialog mode the question on the status bar answered by the option keys
// of "yes" and "no", otherwise ig04.
void ask_yes_no_or_menu(PromptRef question);

// Turns the list-box dialog's result (the item, 0 for Done without an item,
// -1 for Cancel) into CMDSTA.key_status and CMDSTA.reply.
void take_menu_dialog_result(std::int32_t result);
