// What the selection and manipulation commands share: a text on the message
// line, a yes/no question, how a prompt or a pick was answered, and the
// attribute words of new entities kept while a command makes entities of
// other attributes.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/exec/block_icntl.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/saved_state.h"

// Shows `text` on the message line.
inline void show_message_line(std::string_view text) {
  Prompt36 record(text);
  ig01(MESSAGE_AREA, record);
}

// Shows the one-line message `text` and waits for a key.
inline void show_message_waiting(std::string_view text) {
  const Prompt36 chain[1] = {Prompt36(text)};
  show_message_wait_key(chain);
}

// Asks `question`; true when it was answered Yes.
inline bool answered_yes_to(std::string_view question) {
  Prompt36 record(question);
  ig04(record);
  return CMDSTA.key_status < 0 && CMDSTA.reply == 1;
}

// How the last prompt was answered: an answer (an item, a position, a pick)
// or the back key.
inline bool prompt_answered() { return CMDSTA.key_status < 0; }
inline bool prompt_backed() { return CMDSTA.key_status == 0; }
// The entity a pick brought back: CMDSTA.reply when the pick was answered
// with an entity and nothing is pending, else 0.
inline std::int32_t picked_entity() {
  return prompt_answered() && CMDSTA.pick_pending == 0 && CMDSTA.reply >= 1 ? CMDSTA.reply : 0;
}
// Whether prompts go to the text areas rather than to dialogs.
inline bool text_prompts() { return ICNTL.dialog_mode != 1; }

// The attribute words new entities take from the modal settings.
struct CurrentAttributeWords {
  std::int32_t level = 0, pen = 0, colour = 0, weight = 0, font = 0, fill = 0;  // as their words hold them

  static CurrentAttributeWords now() {
    return {ADCOM.current_level, ADCOM.current_pen, SYSMOD.colour, SYSMOD.weight, CMDSTA.line_font, SYSMOD.area_fill};
  }
  void put_back() const {
    ADCOM.current_level = level;
    ADCOM.current_pen = pen;
    SYSMOD.colour = colour;
    SYSMOD.weight = weight;
    CMDSTA.line_font = font;
    SYSMOD.area_fill = fill;
  }
};
