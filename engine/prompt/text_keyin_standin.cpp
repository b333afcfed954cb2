// Stand-in until the text key-in is built: reads the characters typed up to
// Enter, ']', '[' or the maximum, without echo, prompt or backspace.
#include <algorithm>

#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/text_keyin.h"
#include "engine/store/saved_state.h"
#include "engine/window/window_services.h"

void ig05(PromptRef, const std::int32_t (&)[2], std::int32_t maximum, std::span<char> text) {
  maximum = std::clamp<std::int32_t>(maximum, 1, static_cast<std::int32_t>(text.size()));
  std::int32_t typed = 0;
  while (typed < maximum) {
    std::int32_t event_class = 0, key = 0;
    CMDSTA.in_prompt = 1;
    prompt_wait(0x102, 2, event_class, key);
    if (CMDSTA.key_status >= 0 || key == 13) break;
    if (key < 32 || key > 255) {
      bell();
      continue;
    }
    text[static_cast<std::size_t>(typed++)] = static_cast<char>(key);
  }
  CMDSTA.reply = typed;
  CMDSTA.in_prompt = 0;
  CMDSTA.option_word = 0;
}
