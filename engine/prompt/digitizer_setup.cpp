// The digitizer tablet set-up of the System Modals: model, port, start-up,
// corners and local system, and the tablet's options.
//
// Sections: decisions; stored settings; the start-up; the steps.
#include "engine/prompt/digitizer_setup.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "engine/display/block_dspscr.h"
#include "engine/display/display_passes.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/env_setting.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/screen_mapping.h"
#include "engine/prompt/block_digsta.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/tablet_source.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file.h"
#include "engine/window/digitizer_port.h"
#include "engine/window/window_services.h"

std::int32_t drawing_board_flag = 0;

// ---- Decisions ----

std::vector<std::string> tablet_startup_commands(std::int32_t equipment, bool drawing_board, bool device) {
  using namespace std::string_literals;
  const std::string esc = "\x1b";
  std::vector<std::string> out;
  auto send = [&](std::string bytes, bool device_only = false) {
    if (!device_only || device) out.push_back(std::move(bytes));
  };
  const std::string status_request = "?   \r";
  switch (equipment) {
    case 0:
      send("\0\r"s, true);
      send("2\r", true);
      send("2A2ljKR\r", true);
      send(esc + "%^6\r");
      send(status_request);
      break;
    case 1:
      if (!drawing_board) send(esc + "%VR\r");
      send(esc + "%^6\r");
      send(esc + "%R \r");
      send(esc + "%Q?\r");
      send(esc + "%W20   \r");
      send(esc + "%L0\r", true);
      send(esc + "%E0\r");
      send(esc + "%JR1000,3  \r");
      send(esc + "%JLL   \r");
      send(esc + "%K0\r");
      send(esc + "%N0\r");
      send(esc + "%Z0\r");
      send(status_request);
      break;
    case 3:
      send("\0"s);
      send("za");
      send(esc + "l" + esc + "D");
      break;
    default: break;
  }
  return out;
}

std::int32_t tablet_startup_pause_ms(std::int32_t equipment, bool drawing_board, std::string_view command) {
  // The tablets need time after a reset and after the mode commands.
  if (command == std::string_view("\x1b%^6\r") && equipment == 1) return 500;
  if (command.size() == 1 && command[0] == '\0') return 500;
  if (equipment == 0 && command != std::string_view("?   \r")) return 250;
  if (equipment == 1 && !drawing_board && command == std::string_view("\x1b%VR\r")) return 250;
  if (equipment == 3) return 250;
  return 0;
}

std::int32_t tablet_answer_bytes(std::int32_t equipment, bool device) {
  return (equipment == 3 ? 15 : 13) + (device ? 0 : 1);
}

bool corners_in_order(const float corners[6]) {
  const float* p1 = corners;
  const float* p2 = corners + 2;
  const float* p3 = corners + 4;
  return p3[1] > p2[1] && p3[1] > p1[1] && p2[0] > p1[0] && p3[0] > p1[0];
}

void corner_lines(const float corners[6], float lines[4]) {
  const float* p1 = corners;
  const float* p2 = corners + 2;
  const float* p3 = corners + 4;
  lines[0] = (p2[1] - p1[1]) / (p2[0] - p1[0]);
  lines[1] = p1[1] - lines[0] * p1[0];
  lines[2] = (p3[0] - p2[0]) / (p3[1] - p2[1]);
  lines[3] = p2[0] - lines[2] * p2[1];
}

// ---- Stored settings ----

namespace {

// Words of work-file block 0 (counted from 0) that keep the tablet's settings.
enum StoredWord : std::size_t {
  WORD_INPUT_ON = 90,
  WORD_ACTIVATED = 91,
  WORD_CALIBRATED = 92,
  WORD_BELL = 93,
  WORD_STREAM = 94,
  WORD_RESCALE = 95,
  WORD_SIZE = 97,
  WORD_EQUIPMENT = 98,
  WORD_PURPOSE = 99,
  WORD_PORT = 100,
  WORD_CORNERS = 110,
  WORD_LOCAL_SYSTEM = 116,
  WORD_AXIS_LINES = 120,
};

std::int32_t real_word(float value) {
  std::int32_t word = 0;
  static_assert(sizeof word == sizeof value);
  std::memcpy(&word, &value, sizeof word);
  return word;
}

// Reads block 0, lets `change` replace the words concerned and writes it back.
template <class Change>
void store(Change change) {
  if (!work_file_is_open()) return;
  std::array<std::int32_t, 128> block{};
  if (read_work_file_blocks(0, 128, block.data()) != 0) return;
  change(block);
  (void)write_work_file_blocks(0, 128, block.data());  // a failed write leaves the old block
}

void store_word(StoredWord w, std::int32_t value) {
  store([&](std::array<std::int32_t, 128>& b) { b[w] = value; });
}

void store_reals(StoredWord first, std::span<const float> values) {
  store([&](std::array<std::int32_t, 128>& b) {
    for (std::size_t k = 0; k < values.size(); ++k) b[first + k] = real_word(values[k]);
  });
}

void set_input_on(std::int32_t value) {
  DIGSTA.input_on = value;
  store_word(WORD_INPUT_ON, value);
}

// ---- The start-up ----

constexpr std::int32_t MODEL_WITHOUT_ZERO_MODE = 0;  // the model that takes no "%Z1" at the end
constexpr std::int32_t SETTLE_MS = 250;

}  // namespace

bool start_digitizer_tablet(std::string_view port_name) {
  const bool device = port_name.starts_with("/dev");
  DSPSCR.tablet_no_device = device ? 0 : 1;
  if (device && !configure_digitizer_8n1()) return false;
  timewait(SETTLE_MS * 1000);
  const std::int32_t equipment = DIGSTA.equipment;
  const bool board = drawing_board_flag == 1;
  for (const std::string& command : tablet_startup_commands(equipment, board, device)) {
    (void)write_digitizer_port(command);
    const std::int32_t pause = tablet_startup_pause_ms(equipment, board, command);
    if (pause > 0) timewait(pause * 1000);
  }
  // The answer to the status request only clears the line; it is not used.
  (void)read_digitizer_port(tablet_answer_bytes(equipment, device), TABLET_REPLY_LIMIT_MS);
  if (equipment != MODEL_WITHOUT_ZERO_MODE) (void)write_digitizer_port("\x1b%Z1\r");
  return true;
}

namespace {

// ---- The steps ----

// The value of CMDSTA.sub_item while a step waits.
enum Step : std::int32_t {
  MAIN = 1,
  INPUT_ON_OFF = 2,
  PORT = 3,
  CORNER_1 = 4,
  CORNER_2 = 5,
  CORNER_3 = 6,
  LOCAL_SYSTEM = 7,
  START_UP = 8,  // no wait of its own
  BELL = 9,
  RESCALE = 10,
  STREAM = 11,
  SIZE = 12,
  MODEL = 13,
  PURPOSE = 14,
  LEAVE = 0,
};

constexpr std::int32_t HELP_TOPIC = 0x2180000;
constexpr std::int32_t NON_POSITIVE_VALUE = 24;

// A list of the set-up: the chosen item, 0 for the back key, -1 for done.
template <std::size_t N>
std::int32_t ask_list(std::int32_t key, Prompt36& title, OptionList<N>& options) {
  if (key >= 0) load_menu_file(1, 16, key, 0, title, options);
  ig02(title, options);
  if (CMDSTA.key_status < 0) return std::clamp(CMDSTA.reply, 1, std::max(1, options.count));
  return CMDSTA.key_status == 0 ? 0 : -1;
}

void show_chain(std::initializer_list<std::string_view> lines) {
  std::vector<Prompt36> chain;
  for (std::string_view line : lines) chain.emplace_back(line);
  show_message_wait_key(chain);
}

std::int32_t main_list() {
  static Prompt36 title("Digitizer Management");
  static OptionList<320> options(8,
                                 "Digitizer Input On/Off*(Re)Activate Digitizer*Define Local Coordinate System*"
                                 "Digitizer Bell Mode*Rescale On/Off*Point Or Stream Mode*Digitizer Size*"
                                 "Purpose Of Digitizer*");
  for (;;) {
    ICNTL.help_context = HELP_TOPIC;
    const std::int32_t item = ask_list(0, title, options);
    if (item <= 0) return LEAVE;
    ICNTL.help_context = HELP_TOPIC + 1024 * item;
    // This model always tracks the puck as its start-up set it.
    if (item == 6 && DIGSTA.equipment == 1) continue;
    static constexpr std::int32_t NEXT[8] = {INPUT_ON_OFF, PORT, CORNER_1, BELL, RESCALE, STREAM, SIZE, PURPOSE};
    if (item > 8) continue;
    return NEXT[item - 1];
  }
}

std::int32_t model_step() {
  static Prompt36 title("Digitizer Equipment");
  static OptionList<160> options(
      4, "Calcomp 2300 Series*Calcomp 2500 Or 9100 Series*Calcomp Drawing Board II*Summasketch II*");
  set_input_on(0);
  const std::int32_t item = ask_list(1, title, options);
  if (item == 0) return MAIN;
  if (item < 0) return LEAVE;
  static constexpr std::int32_t EQUIPMENT[4] = {0, 1, 1, 3};
  DIGSTA.equipment = EQUIPMENT[std::clamp(item, 1, 4) - 1];
  // Another model's start-up must send the commands this board leaves out.
  drawing_board_flag = item == 3 ? 1 : 0;
  store_word(WORD_EQUIPMENT, DIGSTA.equipment);
  return PORT;
}

std::int32_t port_step() {
  static Prompt36 title("Serial Port Selection");
  static OptionList<80> options(3, "Number 1*Number 2*Number 3*");
  for (;;) {
    set_input_on(0);
    const std::int32_t item = ask_list(2, title, options);
    if (item == 0) return MODEL;
    if (item < 0) return LEAVE;
    const std::int32_t n = std::clamp(item, 1, 3);
    std::string name = get_env_setting("SERIAL_PORT_" + std::to_string(n));
    if (name.size() > 64) name.resize(64);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (name.empty()) {
      show_chain({"Serial Port Environment/", "Variable Is Not Set"});
      continue;
    }
    close_digitizer_port();
    std::int32_t status = -1;
    open_digitizer_port(name, 0, status);
    DIGSTA.port = n;
    store_word(WORD_PORT, n);
    if (status != 0) {
      show_chain({"Port Busy - Try Another"});
      continue;
    }
    // A port that refuses the tablet's line settings was reported: another
    // port may be chosen.
    if (!start_digitizer_tablet(name)) {
      close_digitizer_port();
      continue;
    }
    reset_tablet_source();
    DIGSTA.activated = 1;
    store_word(WORD_ACTIVATED, 1);
    set_input_on(1);
    if (DIGSTA.calibrated == 0) {
      store_word(WORD_CALIBRATED, 0);
      return CORNER_1;
    }
    return MAIN;
  }
}

std::int32_t corner_step(std::int32_t step) {
  static Prompt36 prompts[3] = {Prompt36("Indicate Lower Left Corner"), Prompt36("Indicate Lower Right Corner"),
                                Prompt36("Indicate Upper Right Corner")};
  if (step == CORNER_1) {
    DIGSTA.calibrated = 0;
    store_word(WORD_CALIBRATED, 0);
    if (DIGSTA.activated != 1) return PORT;
  }
  const std::int32_t k = step - CORNER_1;
  ig07(prompts[k]);
  if (CMDSTA.key_status > 0) return LEAVE;
  if (CMDSTA.key_status == 0) return k == 0 ? LEAVE : step - 1;
  float point[3] = {0, 0, 0};
  if (DIGSTA.tablet_moved == 1) {
    point[0] = DIGSTA.position[0];
    point[1] = DIGSTA.position[1];
  } else {
    map06(CMDSTA.cursor_pixel, point);
  }
  DIGSTA.corners[2 * k] = point[0];
  DIGSTA.corners[2 * k + 1] = point[1];
  store_reals(static_cast<StoredWord>(WORD_CORNERS + 2 * k), std::span<const float>(point, 2));
  if (step != CORNER_3) return step + 1;

  if (!corners_in_order(DIGSTA.corners)) {
    show_chain({"Error Setting Up Local/", "Coordinates"});
    return CORNER_1;
  }
  corner_lines(DIGSTA.corners, DIGSTA.axis_lines);
  store_reals(WORD_AXIS_LINES, DIGSTA.axis_lines);
  return LOCAL_SYSTEM;
}

std::int32_t local_system_step() {
  float values[4];
  std::copy(std::begin(DIGSTA.local_system), std::end(DIGSTA.local_system), values);
  key_in_numbered_form(199, FORM_MODE_EDIT, nullptr, values, nullptr, values);
  if (CMDSTA.key_status == 0) return MAIN;
  if (CMDSTA.key_status > 0) return LEAVE;
  std::copy(std::begin(values), std::end(values), DIGSTA.local_system);
  // The keyed values stay, so that the form shows them again to be put right.
  if (!(values[2] > 0.0f) || !(values[3] > 0.0f)) go_to_link_with_option(NON_POSITIVE_VALUE);
  DIGSTA.calibrated = 1;
  store([](std::array<std::int32_t, 128>& b) {
    b[WORD_CALIBRATED] = 1;
    for (std::size_t k = 0; k < 4; ++k) b[WORD_LOCAL_SYSTEM + k] = real_word(DIGSTA.local_system[k]);
  });
  return MAIN;
}

// The option lists whose choice is stored as it stands.
std::int32_t option_step(std::int32_t step) {
  static Prompt36 bell_title("Digitizer Bell Mode");
  static OptionList<80> bell_options(2, "Deactivate*Ring When Pressing Button*");
  static Prompt36 rescale_title("Rescale");
  static OptionList<40> rescale_options(2, "On*Off*");
  static Prompt36 stream_title("Point Or Stream Mode");
  static OptionList<120> stream_options(2, "Transmit Point By Pressing Button*Track Cursor Continuously*");
  static Prompt36 size_title("Digitizer Size");
  static OptionList<80> size_options(6, "12x12*12x18*18x24*24x36*36x48*48x60*");
  static Prompt36 purpose_title("Purpose of Digitizer");
  static OptionList<120> purpose_options(2, "Input Drawings And Maps*Program Control Thru Menu Overlay*");
  std::int32_t item = 0;
  switch (step) {
    case BELL: item = ask_list(4, bell_title, bell_options); break;
    case RESCALE: item = ask_list(-1, rescale_title, rescale_options); break;
    case STREAM: item = ask_list(6, stream_title, stream_options); break;
    case SIZE: item = ask_list(7, size_title, size_options); break;
    default: item = ask_list(8, purpose_title, purpose_options); break;
  }
  if (item == 0) return MAIN;
  if (item < 0) return LEAVE;
  switch (step) {
    case BELL:
      DIGSTA.bell_mode = std::clamp(item, 1, 2) - 1;
      store_word(WORD_BELL, DIGSTA.bell_mode);
      break;
    case RESCALE:
      rescale_modal = std::clamp(item, 1, 2) - 1;
      store_word(WORD_RESCALE, rescale_modal);
      break;
    case STREAM:
      DIGSTA.stream_mode = std::clamp(item, 1, 2) - 1;
      store_word(WORD_STREAM, DIGSTA.stream_mode);
      break;
    case SIZE:
      DIGSTA.size = std::clamp(item, 1, 6);
      store_word(WORD_SIZE, DIGSTA.size);
      break;
    default:
      DIGSTA.purpose = std::clamp(item, 1, 2) - 1;
      store_word(WORD_PURPOSE, DIGSTA.purpose);
      break;
  }
  return MAIN;
}

}  // namespace

void configure_digitizer_tablet() {
  std::int32_t step = CMDSTA.sub_item;
  if (step < MAIN || step > PURPOSE) step = MAIN;
  while (step != LEAVE) {
    CMDSTA.sub_item = step;
    switch (step) {
      case INPUT_ON_OFF:
        set_input_on(1 - DIGSTA.input_on);
        step = DIGSTA.activated == 1 ? MAIN : MODEL;
        break;
      case MODEL: step = model_step(); break;
      case PORT: step = port_step(); break;
      case CORNER_1:
      case CORNER_2:
      case CORNER_3: step = corner_step(step); break;
      case LOCAL_SYSTEM: step = local_system_step(); break;
      case BELL:
      case RESCALE:
      case STREAM:
      case SIZE:
      case PURPOSE: step = option_step(step); break;
      default: step = main_list(); break;
    }
  }
  CMDSTA.sub_item = MAIN;
}
