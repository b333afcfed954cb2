// The start-up questions and the set-up of a run.
//
//   console             asking and reading answers
//   questions           steps 1-9
//   palette, tablet     the pure rules of steps 11 and 16
//   set-up              steps 10-16
#include "engine/files/startup_setup.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/display/display_passes.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/preferences_file.h"
#include "engine/exec/text_utils.h"
#include "engine/files/drawing_names.h"
#include "engine/files/menu_boxes.h"
#include "engine/files/pattern_library_words.h"
#include "engine/files/tablet_cells.h"
#include "engine/modals/block_sysmod.h"
#include "engine/modals/system_modal_setup.h"
#include "engine/modals/system_modals.h"
#include "engine/prompt/block_digsta.h"
#include "engine/prompt/digitizer_words.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/prompt/session_files.h"
#include "engine/store/drawing_file.h"
#include "engine/store/edit_journal.h"
#include "engine/store/file_utilities.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file.h"
#include "engine/text/font_table.h"
#include "engine/views/block_viewst.h"
#include "engine/window/device_palette.h"
#include "engine/window/drawing_modes.h"
#include "engine/window/main_window.h"
#include "engine/window/window_layer.h"
#include "engine/window/window_services.h"
#include "platform/units/units.h"

StartupWords startup_words;

namespace {

// ---- console -----------------------------------------------------------------

constexpr int CONSOLE_IN = 5;
constexpr int PREFERENCES_UNIT = 19;
constexpr int TABLET_UNIT = 21;

void say(std::string_view line) { units::write_console_line(line); }

void say_all(std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) say(line);
}

// Shows the lines and reads a whole number from first to last; nothing when
// the answer is no such number or the input has ended.
std::optional<std::int32_t> ask_number(std::initializer_list<std::string_view> lines, std::int32_t first,
                                       std::int32_t last) {
  say_all(lines);
  std::vector<double> values;
  if (units::read_list_continued(CONSOLE_IN, values, 1) != 0 || values.empty()) return std::nullopt;
  const double v = values[0];
  if (!(v >= first && v <= last) || v != std::floor(v)) return std::nullopt;
  return static_cast<std::int32_t>(v);
}

// Shows the lines and reads a name of at most `most` characters, trimmed;
// empty at the end of the input.
std::string ask_name(std::initializer_list<std::string_view> lines, std::size_t most) {
  say_all(lines);
  std::string line;
  if (units::read_text(CONSOLE_IN, line) != 0) return {};
  line = line.substr(0, std::min(line.size(), most));
  return std::string(blank_trimmed(line));
}

// The preferences' answer to start-up question `item`, 0 when none.
std::int32_t preferred_answer(std::int32_t item) {
  CONWRK.int_params[0] = item;
  CONWRK.int_params[1] = 0;
  std::int32_t mode = 3, unused = 0;
  process_preferences_file(mode, unused);
  return CONWRK.int_params[1];
}

bool forced() { return ICNTL.startup_prompts == 1; }
bool windows_like() { return ICNTL.windows_host == 1; }
bool no_display() { return ICNTL.no_display == 1; }

// ---- questions -----------------------------------------------------------------

constexpr std::size_t PRIVATE_NAME_ANSWER_CHARS = 36;
constexpr std::size_t PRIVATE_NAME_CHARS = 10;
constexpr std::size_t PRIVATE_PREFERENCE_CHARS = 12;
constexpr std::size_t KEY_LOG_ANSWER_CHARS = 100;
constexpr std::int32_t PRIVATE_LIBRARY = 8;
constexpr std::int32_t DIALOG_DISPLAY_ANSWER = 7;
constexpr std::int32_t SCREEN_KIND = 17;

// Step 2: the private pattern library and the drawing backup.
StartupOutcome ask_private_library() {
  if (ICNTL.separate_files != 1) return StartupOutcome::ready;
  std::string name(trimmed_field(std::string_view(ICNTL.private_patterns, PRIVATE_PREFERENCE_CHARS)));
  bool ask = forced() || name.empty();
  for (;;) {
    if (ask) {
      name =
          ask_name({"  Enter Your Private Pattern", "  Directory Name (1-10 Characters)"}, PRIVATE_NAME_ANSWER_CHARS);
      if (name.empty()) return StartupOutcome::user_exit;
    }
    name = safe_file_component(name.substr(0, std::min(name.size(), PRIVATE_NAME_CHARS)));
    PatternLibraryWords& p = pattern_library_words;
    p.private_library_name = name;
    std::fill(std::begin(ICNTL.private_patterns), std::end(ICNTL.private_patterns), ' ');
    std::copy(name.begin(), name.end(), ICNTL.private_patterns);
    p.private_library_path = engine_startup.home_folder + name + ".pns";
    ICNTL.pattern_library = PRIVATE_LIBRARY;
    p.library_kind = 1;
    p.chosen_pattern_folder = p.private_library_path;
    std::int32_t made = 0;
    make_directory_if_missing(p.private_library_path, made);
    if (made == 0) break;
    if (windows_like()) {
      show_startup_error(4, p.private_library_path);
      return StartupOutcome::quit;
    }
    say_all({"**********************************", "Cannot Open Pattern Directory Specified",
             "**********************************"});
    ask = true;
  }
  if (forced() || ICNTL.backup_management == -1) {
    const auto answer = ask_number({"  Drawing Backup Management (Enter Number)", "  1.None  --Recommended--",
                                    "  2.Copy Last Saved Drawing To Directory vudo.bak"},
                                   1, 2);
    if (!answer) return StartupOutcome::user_exit;
    ICNTL.backup_management = *answer - 1;
  }
  return StartupOutcome::ready;
}

// Step 3: the display options.
StartupOutcome ask_display_options() {
  std::int32_t answer = 0;
  if (ICNTL.dialog_mode == 1) {
    answer = DIALOG_DISPLAY_ANSWER;
  } else if (no_display()) {
    answer = 3;
  } else {
    const std::int32_t preferred = forced() ? 0 : preferred_answer(1);
    if ((preferred >= 1 && preferred <= 4) || preferred == DIALOG_DISPLAY_ANSWER) {
      answer = preferred;
    } else {
      // The fifth answer is offered on a Windows-like host only, and taken everywhere.
      say_all({"  Display Options (Enter Number)", "  1.Full Screen - Refreshed Menus",
               "  2.Full Screen - Refreshed Menus - Reverse Video",
               "  3.Full Screen - Menu-Mouse Selection  --Recommended--",
               "  4.Full Screen - Menu-Mouse Selection - Reverse Video"});
      const auto asked = windows_like() ? ask_number({"  5.Full Screen - Windows/NT"}, 1, 5) : ask_number({}, 1, 5);
      if (!asked) return StartupOutcome::user_exit;
      answer = *asked == 5 ? DIALOG_DISPLAY_ANSWER : *asked;
    }
  }
  startup_words.reverse_video = (answer == 2 || answer == 4) ? 1 : 0;
  if (answer == 1 || answer == 2) {
    CMDSTA.display_mode = 7;
    ICNTL.dialog_mode = 0;
  } else if (answer == DIALOG_DISPLAY_ANSWER && windows_like()) {
    CMDSTA.display_mode = 7;
    ICNTL.dialog_mode = 1;
    SYSMOD.status_line = 1;
  } else {
    CMDSTA.display_mode = 9;
    ICNTL.dialog_mode = 0;
  }
  CMDSTA.screen_kind = SCREEN_KIND;
  return StartupOutcome::ready;
}

// Step 4: the menu text mode.
StartupOutcome ask_menu_text_mode() {
  if (no_display()) {
    ICNTL.menu_text_mode = 0;
    return StartupOutcome::ready;
  }
  const std::int32_t preferred = forced() ? -1 : preferred_answer(4);
  if (preferred == 0 || preferred == 1) {
    ICNTL.menu_text_mode = preferred;
  } else if (CMDSTA.display_mode == 7) {
    const auto answer =
        ask_number({"  Menu Text Mode (Enter Number)", "  1.Block Out Graphics", "  2.Merge With Graphics"}, 1, 2);
    if (!answer) return StartupOutcome::user_exit;
    ICNTL.menu_text_mode = *answer - 1;
  }
  return StartupOutcome::ready;
}

// Step 5: the Entity box of the first set, and that set on the panel.
void set_entity_box() {
  MenuBoxRecord& box = menu_box_table[9];
  std::memcpy(box.caption, "Entity   Manipultn  ", sizeof box.caption);
  box.first_line_length = 6;
  box.second_line_length = 9;
  show_menu_box_set(1);
}

// Step 6: the colour of the menus.
StartupOutcome ask_menus_colour() {
  if (ICNTL.display_depth <= 3) {
    ICNTL.menus_in_colour = 0;
    return StartupOutcome::ready;
  }
  std::int32_t answer = 1;
  if (!no_display()) {
    const std::int32_t preferred = forced() ? 0 : preferred_answer(2);
    if (preferred == 1 || preferred == 2) {
      answer = preferred;
    } else {
      const auto asked = ask_number(
          {"  System Menus Color (Enter Number)", "  1.Black And White", "  2.Color  --Recommended--"}, 1, 2);
      if (!asked) return StartupOutcome::user_exit;
      answer = *asked;
    }
  }
  ICNTL.menus_in_colour = answer - 1;
  return StartupOutcome::ready;
}

// Step 7: session recording.
StartupOutcome ask_session_recording() {
  startup_words.playback_count = 1;
  const std::int32_t preferred = forced() ? 0 : preferred_answer(3);
  std::int32_t answer = preferred;
  if (!(preferred >= 1 && preferred <= 5)) {
    const auto asked =
        ask_number({"  Session Recording (Enter Number)", "  1.No Recording  --Recommended--", "  2.Record",
                    "  3.Fast Playback", "  4.Presentation Playback", "  5.Trade Show Playback"},
                   1, 5);
    if (!asked) return StartupOutcome::user_exit;
    answer = *asked;
  }
  if (answer == 5) {
    const auto count = ask_number({"  ENTER NUMBER OF PLAYBACKS (~15 MINUTES EACH)"}, 1, INT32_MAX);
    if (!count) return StartupOutcome::user_exit;
    startup_words.playback_count = *count;
    answer = 4;
  }
  ICNTL.key_log_mode = answer - 1;
  if (answer == 1) return StartupOutcome::ready;
  for (;;) {
    const std::string typed = ask_name({"  Enter The Keystroke Log File Name"}, KEY_LOG_ANSWER_CHARS);
    if (typed.empty()) return StartupOutcome::user_exit;
    const std::string file = key_log_file_name(typed);
    std::int32_t status = 1;
    if (ICNTL.key_log_mode == 1) {
      if (check_file_access(file, ACCESS_WRITE) == 0 || check_file_access(file, ACCESS_EXISTS) != 0)
        open_event_file(file, status);
    } else if (check_file_access(file, ACCESS_EXISTS) == 0) {
      open_event_file_read(file, status);
    }
    if (status == 0) {
      rewind_event_file();
      startup_words.key_log_file = file;
      return StartupOutcome::ready;
    }
    if (windows_like()) {
      show_startup_error(5, file);
      return StartupOutcome::quit;
    }
    say_all({"*******************************", "Cannot Open Klog File Specified", "*******************************"});
  }
}

// Step 9: the menu font size.
StartupOutcome ask_menu_font_size() {
  const bool asked_here = (CMDSTA.display_mode == 7 && ICNTL.dialog_mode == 0);
  if (!asked_here) {
    SYSMOD.menu_font = 0;
  } else if (forced() || (SYSMOD.menu_font != 0 && SYSMOD.menu_font != 1)) {
    const auto answer = ask_number(
        {"  Menu Font Size (Enter Number)", "  1.Standard Font", "  2.Enlarged Font  --Recommended--"}, 1, 2);
    if (!answer) return StartupOutcome::user_exit;
    SYSMOD.menu_font = *answer - 1;
  }
  if (CMDSTA.screen_kind == SCREEN_KIND && SYSMOD.menu_font == 1) {
    select_large_text_font();
  } else {
    select_small_text_font();
  }
  return StartupOutcome::ready;
}

// ---- set-up ------------------------------------------------------------------

constexpr std::int32_t ENTRY_COUNT = 27;
constexpr int HEADER_PALETTE_MARK = 37;
constexpr std::int32_t WHITE = 0xffffff;
constexpr std::string_view COLOUR_NAMES =
    "White*Red*Green*Blue*Magenta*Yellow*Cyan*Gold*Skyblue*Tan*Purple*Pink*Deep Pink*Orange*Sea Green*Black*";
constexpr std::size_t COLOUR_NAME_CHARS = 24;

void set_up_palette(const std::int32_t (&header)[128]) {
  const bool display = !no_display();
  std::array<std::int32_t, ENTRY_COUNT> entries{};
  if (display && ICNTL.display_depth >= 4) {
    init_palette_scheme(0);
    std::array<std::int32_t, ENTRY_COUNT> scheme{};
    read_palette_colours(scheme.data());
    entries = startup_palette(header, scheme, startup_words.reverse_video == 1, ICNTL.menus_in_colour == 1);
    if (ICNTL.display_depth > 1) load_palette_colours(entries.data());
    if (startup_words.reverse_video == 0) load_colour_definitions();
  } else if (display && ICNTL.display_depth == 1) {
    init_palette_scheme(2 + startup_words.reverse_video);
  }
  black_on_white_flag = startup_words.reverse_video;
  if (!display) return;
  read_palette_colours(entries.data());

  // Step 12: an empty colour-name table takes the names and the palette.
  if (std::memcmp(SYSMOD.colour_marks, "INIT", 4) != 0) {
    std::memcpy(SYSMOD.colour_marks, "INITINIT", sizeof SYSMOD.colour_marks);
    std::fill(std::begin(SYSMOD.colour_names), std::end(SYSMOD.colour_names), ' ');
    std::size_t at = 0;
    for (std::size_t k = 0; k < 16; ++k) {
      const std::size_t star = COLOUR_NAMES.find('*', at);
      const std::string_view name = COLOUR_NAMES.substr(at, star - at);
      std::copy(name.begin(), name.end(), SYSMOD.colour_names + k * COLOUR_NAME_CHARS);
      at = star + 1;
    }
    std::copy_n(entries.begin(), 8, SYSMOD.palette_low);
    std::copy_n(entries.begin() + 16, 8, SYSMOD.palette_high);
    if (ICNTL.display_depth > 1) load_palette_colours(entries.data());
  }
}

// Step 15: the crosshair words the System Modals keep: word 40 the mode
// (taken when 0 or 1), word 39 the small crosshairs' size (taken when the
// mode is 1 and the size lies in 5-50).
void take_crosshair_words(const std::int32_t (&header)[128]) {
  const std::int32_t size = header[38], mode = header[39];
  if (mode == 0 || mode == 1) ICNTL.crosshair_mode = mode;
  if (mode == 1 && size > 4 && size <= 50) ICNTL.crosshair_size = size;
}

// Step 16: the tablet recorded in the header block.
void set_up_tablet(const std::int32_t (&header)[128]) {
  tablet_cell_table.in_use = 0;
  tablet_cell_table.cell_count = 0;
  if (header[70] != 0) return;  // word 71: no tablet definition in use
  // The name stands in words 13-20 (32 characters), its length in word 73.
  const std::int32_t length = std::clamp(header[72], 0, 32);
  std::string path;
  if (header[71] == 1 && !engine_startup.patterns_folder.empty()) path = engine_startup.patterns_folder + "/";
  if (length == 0) return;
  path += std::string(reinterpret_cast<const char*>(&header[12]), static_cast<std::size_t>(length)) + ".tab";
  if (check_file_access(path, ACCESS_EXISTS) != 0) return;
  units::OpenSpec spec;
  spec.file = path;
  spec.status = units::Status::Old;
  spec.read_only = true;
  if (units::open_unit(TABLET_UNIT, spec) != 0) return;
  std::int32_t position[2] = {0, 0}, status = 1;
  read_cell_list_file(position, status);
  (void)units::close_unit(TABLET_UNIT);  // read only: nothing to lose
  const std::int32_t points[3] = {header[79], header[80], header[81]};  // words 80-82
  if (status == 0 && tablet_mapping(points, tablet_cell_table.mapping)) tablet_cell_table.in_use = 1;
}

}  // namespace

std::string key_log_file_name(std::string_view answer) {
  std::string name(answer);
  const bool has_extension = name.size() >= 5 && (name.compare(name.size() - 4, 4, ".klg") == 0 ||
                                                  name.compare(name.size() - 4, 4, ".KLG") == 0);
  if (!has_extension) name += ".klg";
  return name;
}

StartupOutcome ask_startup_questions() {
  engine_startup.macro_folder = engine_startup.home_folder;
  ICNTL.long_drawing_names = 0;
  for (StartupOutcome (*step)() : {ask_private_library, ask_display_options, ask_menu_text_mode}) {
    if (const StartupOutcome o = step(); o != StartupOutcome::ready) return o;
  }
  set_entity_box();
  for (StartupOutcome (*step)() : {ask_menus_colour, ask_session_recording}) {
    if (const StartupOutcome o = step(); o != StartupOutcome::ready) return o;
  }
  (void)start_undo_journal();
  return ask_menu_font_size();
}

std::array<std::int32_t, 27> startup_palette(const std::int32_t (&header)[128],
                                             const std::array<std::int32_t, 27>& scheme_colours, bool reverse_video,
                                             bool menus_in_colour) {
  std::array<std::int32_t, ENTRY_COUNT> e = scheme_colours;
  auto at = [&](int entry) -> std::int32_t& { return e[static_cast<std::size_t>(entry - 1)]; };
  auto word = [&](int w) { return header[w - 1]; };
  if (word(HEADER_PALETTE_MARK) == char_word("INIT")) {
    for (int k = reverse_video ? 2 : 1; k <= 16; ++k) at(k) = word(20 + k);
    for (int k = 17; k <= 20; ++k) at(k) = word(49 + k);
    for (int k = 21; k <= 24; ++k) at(k) = word(54 + k);
  }
  if (!reverse_video) {
    if (!menus_in_colour) at(1) = 0;
    if (at(2) == 0) {
      at(2) = at(9) = at(16) = WHITE;
      at(10) = at(1);
    }
    if (!menus_in_colour) {
      at(11) = at(14) = at(1);
      at(12) = at(13) = at(2);
    }
    if (at(17) == 0) {
      at(3) = 0xff00ff;
      at(6) = 0x00ffff;
      at(17) = 0xa020f0;
      at(18) = 0xffa500;
      at(19) = 0x20b2aa;
      at(20) = 0x87ceeb;
      at(21) = 0xd2b48c;
      at(22) = 0x6e8b3d;
      at(23) = 0xcdaf95;
      at(24) = 0xd02090;
    }
  } else {
    at(1) = WHITE;
    if (at(2) != 0) {
      at(10) = WHITE;
      at(2) = at(9) = at(16) = 0;
    }
    if (!menus_in_colour) {
      at(12) = at(13) = at(2);
      at(11) = at(14) = WHITE;
    }
  }
  return e;
}

bool tablet_mapping(const std::int32_t (&points)[3], float (&mapping)[4]) {
  // Packed as the System Modals write them: x + 65536 y, both unsigned.
  std::int32_t corners[6];
  for (int k = 0; k < 3; ++k) {
    const auto w = static_cast<std::uint32_t>(points[k]);
    corners[2 * k] = static_cast<std::int32_t>(w & 0xffffu);
    corners[2 * k + 1] = static_cast<std::int32_t>(w >> 16);
  }
  return overlay_skew(corners, mapping);
}

void set_up_run() {
  (void)units::close_unit(PREFERENCES_UNIT);  // read only: nothing to lose
  load_menu_boxes();
  CMDSTA.step = 1;
  build_font_table();
  load_key_definitions();
  std::string name = engine_startup.command_drawing_name;
  name.resize(32, ' ');
  create_main_window(name);
  const bool display = !no_display();
  if (display) set_viewport_clip(0, 0, 1, 1);
  (void)create_block_scratch_files();
  if (display && CMDSTA.screen_kind == 18) {
    if (SYSMOD.menu_font == 1) {
      select_large_text_font();
    } else {
      select_small_text_font();
    }
  }

  std::int32_t header[128] = {};
  (void)read_work_file_blocks(0, 128, header);
  set_up_palette(header);

  // Step 13: the frame, and the size of the window.
  VIEWST.window_width = 1024;
  VIEWST.window_height = 768;
  if (display) {
    run_start_once();
    std::int32_t width = 0, height = 0;
    get_window_size(width, height);
    if (width > 0 && height > 0) {
      VIEWST.window_width = width;
      VIEWST.window_height = height;
    }
  }
  // Step 14: the prompt areas from the font's measures.
  set_up_system_modals(display ? char_width : 7, display ? line_height : 9);

  // Step 15: the crosshairs and the digitizer as the last run left them.
  (void)read_work_file_blocks(0, 128, header);
  take_crosshair_words(header);
  bool changed = false;
  for (int w : {119, 120}) {
    std::int32_t& word = header[w - 1];
    if (word < 0 || static_cast<std::uint32_t>(word) > 0x7f7e8cc0u) {
      word = 0;
      changed = true;
    }
  }
  const std::span<std::int32_t, SETTINGS_BLOCK_WORDS> block(header);
  rescale_modal = header[95];  // word 96, at every start
  if (digitizer_words_kept(block)) {
    take_digitizer_words(block);
    // The port is not open yet: the tablet is started again by hand.
    DIGSTA.input_on = DIGSTA.activated = DIGSTA.calibrated = 0;
  } else {
    put_digitizer_words(block);
    changed = true;
  }
  if (changed) (void)write_work_file_blocks(0, 128, header);

  set_up_tablet(header);
}

void run_startup_questions_and_setup() {
  switch (ask_startup_questions()) {
    case StartupOutcome::user_exit: stop_engine("USER EXIT", 1);
    case StartupOutcome::quit: transfer_to_link(LINK_END);
    case StartupOutcome::ready: break;
  }
  set_up_run();
}
