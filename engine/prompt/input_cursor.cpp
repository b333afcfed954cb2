// The input reader's pointer position and the graphics height word.
#include "engine/prompt/input_cursor.h"

#include <algorithm>
#include <limits>

#include "engine/exec/block_icntl.h"
#include "engine/store/saved_state.h"
#include "engine/window/block_evtrec.h"
#include "engine/window/cursor.h"

namespace {

std::int16_t event_word(std::int32_t v) {
  return static_cast<std::int16_t>(
      std::clamp<std::int32_t>(v, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

void set_input_cursor_position(std::int32_t x, std::int32_t y) {
  EVTREC.x = event_word(x);
  EVTREC.y = event_word(y);
  if (ICNTL.no_display != 1) move_pointer_to(EVTREC.x, EVTREC.y);
}

std::int32_t graphics_height() { return VIEWST.window_height; }
