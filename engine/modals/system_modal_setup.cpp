// The system-modal set-up at start-up.
#include "engine/modals/system_modal_setup.h"

#include "engine/exec/block_autosv.h"
#include "engine/exec/block_icntl.h"
#include "engine/prompt/prompt_layout.h"

namespace {
constexpr std::int32_t START_CROSSHAIR_SIZE = 25;
constexpr float START_SAVE_INTERVAL = 10.0f;  // minutes
constexpr float SHORTEST_SAVE_INTERVAL = 0.5f;
}  // namespace

void set_up_system_modals(std::int32_t char_width, std::int32_t line_height) {
  ICNTL.crosshair_mode = 1;
  ICNTL.crosshair_size = START_CROSSHAIR_SIZE;
  // The preferences file may have set the interval already.
  if (!(AUTOSV.interval >= SHORTEST_SAVE_INTERVAL)) AUTOSV.interval = START_SAVE_INTERVAL;
  build_prompt_layout(char_width, line_height);
}
