// Stand-in until the screen layer is built: text reaches the console when
// there is no display and nothing is drawn otherwise; the input wait knows
// back, done, Enter, the yes/no letters and the list switch, and answers
// every other key as a character (the command-group control keys, zoom,
// repaint and help keys are not acted on yet).
#include <algorithm>
#include <string>

#include "engine/display/screen_layer.h"
#include "engine/store/saved_state.h"
#include "engine/exec/block_icntl.h"
#include "engine/prompt/input_reader.h"
#include "engine/prompt/prompt_layout.h"
#include "platform/units/units.h"
#include "engine/store/edit_journal.h"
#include "engine/window/window_services.h"
#include "engine/window/block_evtrec.h"

namespace {
// Two characters to a caption, so option k starts at 2 * (k - 1): option 12 reads "12" from index
// 22. The table ends at option 26.
constexpr std::string_view KEY_CAPTIONS = "1.2.3.4.5.6.7.8.9.1011121314151617181920212223242526";
// A key's place in the string is its option number: '1' is option 1, '!' option 11 and 'Q' option
// 20. The second layout differs in the shifted digits alone, so the letters keep their numbers.
constexpr std::string_view OPTION_KEYS = "1234567890!@#$%^&*(QWERTYUIOPA";
constexpr std::string_view OPTION_KEYS_SECOND_LAYOUT = "1234567890!\"#$%&'()QWERTYUIOPA";
constexpr std::int32_t LISTED_LINE_CHARS = 36;

bool in_line_layout() { return CMDSTA.display_mode >= 7 && CMDSTA.display_mode <= 9; }
}  // namespace

void gru02(std::int32_t count, const char* text, const std::int32_t (&)[2], std::int32_t) {
  if (ICNTL.no_display != 1) return;
  // The clamp comes before the cast, because a negative count would turn into a huge size.
  std::string line(text, static_cast<std::size_t>(std::clamp<std::int32_t>(count, 0, 256)));
  std::replace(line.begin(), line.end(), '\0', ' ');
  units::write_text(6, line);
}

void gru03(std::int32_t& event_class, std::int32_t& answer) {
  const std::int32_t mask = CMDSTA.input_mask;
  EVTREC.position_request = (mask & 4) != 0 ? 2 : 1;
  // The prompt state is 2 just while the read below waits, and goes back to 0 right after it.
  if (in_line_layout()) SYSMOD.prompt_state = 2;

  char key_buffer[1] = {0};
  read_input_event(1, key_buffer, 1);
  // Through unsigned char, so that codes from 128 up stay positive.
  const std::int32_t key = static_cast<unsigned char>(key_buffer[0]);
  SYSMOD.last_key = key;
  if (in_line_layout()) SYSMOD.prompt_state = 0;
  // Every input closes an undo step.
  append_step_marks();

  // Defaults for an answer without a class of its own; the branches below change the status for
  // back and done, the class for the others.
  event_class = 0;
  CMDSTA.key_status = -1;
  if (key == '[') {
    CMDSTA.key_status = 0;
    answer = 2;
  } else if (key == ']' || (key == 13 && mask != 0x102)) {
    // Enter counts as done unless the mask is exactly 0x102. That mask has none of the bits 1, 4
    // and 0x80, so Enter then falls through to the last branch: class 2, answer 13.
    CMDSTA.key_status = 1;
    answer = 1;
  } else if ((mask & 1) != 0 && (key == 'Y' || key == 'y' || key == 'N' || key == 'n')) {
    event_class = 1;
    answer = (key == 'Y' || key == 'y') ? 1 : 2;
  } else if ((mask & 0x80) != 0 && (key == 'M' || key == 'm')) {
    // The list switch flips between 0 and 1 and returns as class 0 with status -1, so the caller
    // sees the key code in answer.
    CMDSTA.menu_list_mode = CMDSTA.menu_list_mode == 0 ? 1 : 0;
    answer = key;
  } else {
    event_class = ((mask & 4) != 0 && (key == 'c' || key == 'C')) ? 3 : 2;
    answer = key;
  }
}

void draw_screen_segment(std::int32_t, const std::int32_t (&)[4]) {}

void list_menu_options(std::int32_t count, std::string_view list) {
  PromptLayout& l = prompt_layout();
  for (std::int32_t k = 1; k <= count; ++k) {
    if (l.line >= l.column_lines) {
      ++l.column;
      l.line = 0;
    }
    ++l.line;
    std::string text = k <= 26 ? std::string(KEY_CAPTIONS.substr(2 * (k - 1), 2)) : std::string("  ");
    text += option_text(list, k);
    // The limit includes the two caption characters, which leaves 34 for the option's own text.
    if (text.size() > LISTED_LINE_CHARS) text.resize(LISTED_LINE_CHARS);
    gru02(static_cast<std::int32_t>(text.size()), text.data(), {question_column_x(), question_line_y(l.line)}, 1);
  }
  l.q_line = l.line;
  l.q_cells_left = -1;
  l.q_x = question_column_x();
}

void match_option_key(std::int32_t key, std::int32_t& count) {
  const std::string_view keys = CMDSTA.key_layout == 1 ? OPTION_KEYS_SECOND_LAYOUT : OPTION_KEYS;
  const std::size_t n = static_cast<std::size_t>(std::clamp<std::int32_t>(count, 0, static_cast<std::int32_t>(keys.size())));
  // The cast to char can wrap: key 305 would be found as '1' (305 - 256 = 49). The range test
  // below turns such keys away, so it must stay beside the search result.
  const std::size_t at = keys.substr(0, n).find(static_cast<char>(key));
  if (key < 0 || key > 255 || at == std::string_view::npos) {
    count = -1;
    bell();
    return;
  }
  count = static_cast<std::int32_t>(at) + 1;
}
