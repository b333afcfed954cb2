// Stand-in until the input wait is built: it knows back, done, Enter, the
// yes/no letters and the list switch, and answers every other key as a
// character (the command-group control keys, zoom, repaint and help keys
// are not acted on yet).
#include "engine/display/screen_layer.h"
#include "engine/store/saved_state.h"
#include "engine/prompt/input_reader.h"
#include "engine/store/edit_journal.h"
#include "engine/window/block_evtrec.h"

namespace {
bool in_line_layout() { return CMDSTA.display_mode >= 7 && CMDSTA.display_mode <= 9; }
}  // namespace

void gru03(std::int32_t& event_class, std::int32_t& answer) {
  const std::int32_t mask = CMDSTA.input_mask;
  EVTREC.position_request = (mask & 4) != 0 ? 2 : 1;
  if (in_line_layout()) SYSMOD.prompt_state = 2;

  char key_buffer[1] = {0};
  read_input_event(1, key_buffer, 1);
  const std::int32_t key = static_cast<unsigned char>(key_buffer[0]);
  SYSMOD.last_key = key;
  if (in_line_layout()) SYSMOD.prompt_state = 0;
  // Every input closes an undo step.
  append_step_marks();

  event_class = 0;
  CMDSTA.key_status = -1;
  if (key == '[') {
    CMDSTA.key_status = 0;
    answer = 2;
  } else if (key == ']' || (key == 13 && mask != 0x102)) {
    CMDSTA.key_status = 1;
    answer = 1;
  } else if ((mask & 1) != 0 && (key == 'Y' || key == 'y' || key == 'N' || key == 'n')) {
    event_class = 1;
    answer = (key == 'Y' || key == 'y') ? 1 : 2;
  } else if ((mask & 0x80) != 0 && (key == 'M' || key == 'm')) {
    CMDSTA.menu_list_mode = CMDSTA.menu_list_mode == 0 ? 1 : 0;
    answer = key;
  } else {
    event_class = ((mask & 4) != 0 && (key == 'c' || key == 'C')) ? 3 : 2;
    answer = key;
  }
}
