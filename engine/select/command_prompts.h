// Small prompt steps the selection and manipulation commands share: a text
// on the message line and a yes/no question.
#pragma once

#include <string_view>

#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/saved_state.h"

// Shows `text` on the message line.
inline void show_message_line(std::string_view text) {
  Prompt36 record(text);
  ig01(MESSAGE_AREA, record);
}

// Asks `question`; true when it was answered Yes.
inline bool answered_yes_to(std::string_view question) {
  Prompt36 record(question);
  ig04(record);
  return CMDSTA.key_status < 0 && CMDSTA.reply == 1;
}
