// The function keys' fixed meanings, the user's key definitions over them,
// the key script as a source of keys, the switch files and the processing
// time shown after each command.
#include "engine/prompt/function_keys.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/display/screen_layer.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/key_scripts.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/number_text.h"
#include "engine/exec/return_to_menu.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/input_reader.h"
#include "engine/prompt/key_strings.h"
#include "engine/prompt/macro_recording.h"
#include "engine/prompt/macro_run.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/file_utilities.h"
#include "engine/store/saved_state.h"
#include "engine/window/block_evtrec.h"
#include "engine/window/main_window.h"
#include "engine/window/window_services.h"
#include "platform/units/units.h"

namespace {

constexpr std::int32_t CODE_F2 = EVENT_CODE_F1 + 1;
constexpr std::int32_t CODE_F3 = EVENT_CODE_F1 + 2;
constexpr std::int32_t CODE_F4 = EVENT_CODE_F1 + 3;
constexpr std::int32_t CODE_F5 = EVENT_CODE_F1 + 4;
constexpr std::int32_t CODE_F6 = EVENT_CODE_F1 + 5;
constexpr std::int32_t CODE_F7 = EVENT_CODE_F1 + 6;
constexpr std::int32_t CODE_F8 = EVENT_CODE_F1 + 7;
constexpr std::int32_t CODE_F9 = EVENT_CODE_F1 + 8;
constexpr std::int32_t HELP_KEY = '?';
constexpr int MACRO_RECORD_UNIT = 65;
constexpr int MACRO_RUN_UNIT = 66;
constexpr std::int32_t MACRO_IDLE = 0, MACRO_RUNNING = 1, MACRO_RECORDING = 2;
constexpr std::int32_t SHOW_NO_MACRO = 3, SHOW_RECORDING_ENDED = 4, SHOW_RECORDING = 1, SHOW_RUNNING = 2;

bool script_active = false;

// The built-in actions a definition may name, and the key each acts as.
struct Action {
  std::string_view text;
  std::int32_t code;
};
constexpr Action ACTIONS[] = {{">BELL", CODE_F2},  {">XYPRINT", CODE_F3}, {">MODALS", CODE_F4},
                              {">MACEX", CODE_F5}, {">MACREC", CODE_F6},  {">MACLOAD", CODE_F7}};

void remove_hover_highlight() { draw_rubber_box(0, 0, 0, 0, 0, 0); }

// The key script named by the program's home folder, the start-up drawing
// name and ".mod"; the name cannot leave the folder.
void open_key_script() {
  std::string argument = engine_startup.command_drawing_name.substr(0, 100);
  argument.erase(argument.find_last_not_of(' ') + 1);
  const std::string path = engine_startup.cad_home + safe_file_component(argument) + ".mod";
  std::error_code ec;
  units::OpenSpec spec;
  spec.file = path;
  spec.status = units::Status::Old;
  spec.read_only = true;
  if (argument.empty() || !std::filesystem::is_regular_file(path, ec) || units::open_unit(KEY_SCRIPT_UNIT, spec) != 0) {
    bell();
    return;
  }
  reset_key_script();
  (void)units::rewind_unit(KEY_SCRIPT_UNIT);
  script_active = true;
}

// F5 from idle (and F9 with single steps): the loaded macro starts.
void start_macro(bool single_step) {
  if (!units::is_open(MACRO_RUN_UNIT)) {
    show_macro_state(SHOW_NO_MACRO);
    return;
  }
  note_macro_start();
  MACSTA.prompt_busy = 0;
  MACSTA.state = MACRO_RUNNING;
  if (single_step) MACSTA.step_mode = 1;
  show_macro_state(SHOW_RUNNING);
  CMDSTA.rescale_hold = 1;
  // The key is used up: read again after a session recording ends, the
  // event must not stop the macro it started.
  EVTREC.code = static_cast<std::int16_t>(EVENT_CODE_POINTER);
}

[[noreturn]] void stop_running_macro() {
  remove_hover_highlight();
  std::int32_t key = 0, status = 1;
  run_macro(key, status, 1);
  CMDSTA.in_prompt = 0;
  end_macro_run();
}

[[noreturn]] void back_to_operations() {
  ig08(CLEAR_MESSAGE_LINE);
  repntm();
  transfer_to_link(LINK_OPERATIONS_MENU);
}

[[noreturn]] void toggle_recording() {
  remove_hover_highlight();
  if (MACSTA.state == MACRO_RECORDING) {
    MACSTA.state = MACRO_IDLE;
    (void)units::write_text(MACRO_RECORD_UNIT, "end");
    // The recording is closed from the macro folder it was opened in.
    std::array<char, 4096> previous{};
    std::int32_t length = 0;
    get_current_directory(previous, length);
    const bool moved = !engine_startup.macro_folder.empty() && set_current_directory(engine_startup.macro_folder) == 0;
    (void)units::close_unit(MACRO_RECORD_UNIT);
    if (moved && length > 0)
      (void)set_current_directory(std::string_view(previous.data(), static_cast<std::size_t>(length)));
    show_macro_state(SHOW_RECORDING_ENDED);
    CMDSTA.rescale_hold = macro_saved_rescale_hold();
    back_to_operations();
  }
  if (begin_macro_recording() == 1) {
    MACSTA.state = MACRO_RECORDING;
    show_macro_state(SHOW_RECORDING);
    note_macro_start();
    CMDSTA.rescale_hold = 1;
  }
  back_to_operations();
}

}  // namespace

void map_key_definition() {
  const std::int32_t code = EVTREC.code;
  if (code < EVENT_CODE_FIRST_FUNCTION || code > EVENT_CODE_LAST_FUNCTION) return;
  const std::int32_t entry = code - (EVENT_CODE_FIRST_FUNCTION - 1);
  const KeyDefinitionRecord& def = key_strings.key_definitions[entry - 1];
  if (def.count <= 0) {
    if (code == EVENT_CODE_F1) EVTREC.code = HELP_KEY;
    key_strings.function_key_played = 0;
    return;
  }
  const std::string_view text(def.text, static_cast<std::size_t>(std::min<std::int32_t>(def.count, sizeof def.text)));
  EVTREC.code = KEY_ACTION;
  key_strings.function_key_played = entry;
  for (const Action& a : ACTIONS) {
    if (text == a.text) {
      EVTREC.code = static_cast<std::int16_t>(a.code);
      key_strings.function_key_played = 0;
      return;
    }
  }
  if (MACSTA.state == MACRO_IDLE && text.starts_with(">M")) {
    // The message of a macro that is not there reads a key of its own: the
    // definition is played as keys after it all the same.
    const bool loaded = load_macro(text.substr(2));
    EVTREC.code = static_cast<std::int16_t>(loaded ? CODE_F5 : KEY_ACTION);
    key_strings.function_key_played = loaded ? 0 : entry;
  }
}

void handle_function_keys() {
  if (CMDSTA.repeat_mode == 0) return;
  const bool idle = MACSTA.state == MACRO_IDLE;
  const bool running = MACSTA.state == MACRO_RUNNING;
  switch (EVTREC.code) {
    case CODE_F2: bell(); break;
    case CODE_F3: ++readout_mode; break;
    case CODE_F4: open_key_script(); break;
    case CODE_F5:
      if (idle)
        start_macro(false);
      else if (running)
        stop_running_macro();
      break;
    case CODE_F6:
      if (MACSTA.state != MACRO_RUNNING) toggle_recording();
      break;
    case CODE_F7:
      if (idle) {
        remove_hover_highlight();
        (void)load_macro({});
        transfer_to_link(LINK_OPERATIONS_MENU);
      }
      break;
    case CODE_F8:
      if (idle) {
        remove_hover_highlight();
        transfer_to_link(LINK_MACRO_DIRECTORY);
      }
      break;
    case CODE_F9:
      if (running)
        MACSTA.prompt_busy = 0;
      else if (idle)
        start_macro(true);
      break;
    default: break;
  }
}

bool begin_keystroke_listing() {
  // The switch files are looked for in the folder the program runs in.
  std::error_code ec;
  if (std::filesystem::exists("noundo", ec)) MACSTA.journal_off = 1;
  return std::filesystem::exists("timetest", ec);
}

void show_processing_time(double seconds) {
  char record[4 + 24] = {};
  flasc(static_cast<float>(seconds), 4, record);
  std::int32_t count = 0;
  std::memcpy(&count, record, 4);
  count = std::clamp<std::int32_t>(count, 0, 24);
  const auto x = static_cast<std::int32_t>(0.8680556 * VIEWST.screen_max[0]);
  const auto y = static_cast<std::int32_t>(0.8333333 * VIEWST.screen_max[1]);
  fill_screen_box(1, x, VIEWST.window_height - y - 10, count * CMDSTA.cell_width, get_line_height());
  const std::int32_t at[2] = {x, y};
  gru02(count, static_cast<const char*>(record + 4), at, 0);
}

bool key_script_active() { return script_active; }

bool next_script_key(std::int32_t& key) {
  char k = 0;
  std::int32_t end = 0;
  read_next_script_key(k, end);
  if (end != 0) {
    script_active = false;
    (void)units::close_unit(KEY_SCRIPT_UNIT);
    return false;
  }
  key = static_cast<unsigned char>(k);
  return true;
}
