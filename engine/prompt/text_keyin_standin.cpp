// Stand-in until the text key-in is built: the question is shown and the
// keys are taken one by one through the input wait until back or done; no
// line editing beyond backspace, no echo position.
#include "engine/prompt/text_keyin.h"

#include <algorithm>

#include "engine/display/screen_layer.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/store/saved_state.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/prompt_areas.h"

namespace {
constexpr std::int32_t ANY_KEY_MASK = 0x1c;
constexpr std::int32_t BACKSPACE = 8;
}  // namespace

void ig05a(PromptRef prompt, std::int32_t maximum, std::span<char> text) {
  ig01(QUESTION_AREA, prompt);
  CMDSTA.reply = 0;
  if (maximum <= 0) return;
  const std::int32_t room = std::min<std::int32_t>(maximum, static_cast<std::int32_t>(text.size()));
  std::int32_t typed = 0;
  for (;;) {
    std::int32_t event_class = 0;
    std::int32_t answer = 0;
    prompt_wait(ANY_KEY_MASK, 1, event_class, answer);
    if (CMDSTA.key_status >= 0) break;
    const std::int32_t key = SYSMOD.last_key;
    if (key == BACKSPACE) {
      if (typed > 0) --typed;
    } else if (key >= 1 && key <= 255 && key != 10 && key != 13 && typed < room) {
      text[static_cast<std::size_t>(typed++)] = static_cast<char>(key);
    }
  }
  const std::int32_t word_end = std::min<std::int32_t>((typed + 3) / 4 * 4, static_cast<std::int32_t>(text.size()));
  std::fill(text.begin() + typed, text.begin() + word_end, ' ');
  CMDSTA.reply = typed;
}
