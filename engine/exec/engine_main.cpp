// The engine's main program: the command line, start-up, the first link and shutdown.
#include "engine/exec/engine_main.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iostream>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/exec/console_banner.h"
#include "engine/exec/env_setting.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_trace.h"
#include "engine/exec/preferences_file.h"
#include "engine/exec/text_utils.h"
#include "engine/prompt/prompt_tables.h"
#include "engine/store/display_list_file.h"
#include "engine/store/drawing_save.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file.h"
#include "engine/window/window_services.h"
#include "platform/os/data_folder.h"
#include "platform/os/os_services.h"
#include "platform/os/stop_signals.h"
#include "platform/units/units.h"

// Carries the engine from start-up to exit, with this object as the state its steps share.
// run_engine_main first has init_environment_display set defaults, read the command line and
// settle the folders; start_engine_run then opens the work file and the keys journal. That order
// matters, because the user name and temporary folder become parts of those files' names. Control
// then passes to clink, and shut_down_engine closes everything when it returns. Start-up failures
// leave through stop_engine, which does not return. The sequence-number table and its end mark are
// also kept here.
EngineStartup engine_startup;

namespace {

std::int32_t sequence_words[SEQUENCE_TABLE_SIZE];
// Words from here on have not been written since the table was last cleared
// (or the program started: a static table starts as zeros), so they are 0.
std::int32_t sequence_words_used = 0;

}  // namespace

const std::int32_t (&sequence_table)[SEQUENCE_TABLE_SIZE] = sequence_words;

namespace {

std::string cut(std::string_view text, std::size_t width) {
  return std::string(text.substr(0, std::min(text.size(), width)));
}

std::string trim_right(std::string_view text) {
  // Strips blanks and NULs from the right end only; a text made of nothing else comes back empty.
  std::size_t n = text.size();
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0')) --n;
  return std::string(text.substr(0, n));
}

// Closes units as the run ends. A unit that will not close leaves nothing
// more to be done, so the statuses go no further.
void close_units_at_end(std::initializer_list<int> numbers, bool delete_files = false) {
  for (int u : numbers) (void)units::close_unit(u, delete_files);
}

bool is_separator(char c) { return c == '/' || c == '\\'; }

// The drawing name in position 1: folder, extension and sheet suffix.
void take_drawing_argument(const std::string& arg) {
  std::string name = arg;
  auto ends_with_ci = [](const std::string& s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
  };
  std::string sheet;
  bool had_extension = false;
  if (name.size() > 4) {
    // A trial copy: the closing quote and extension are dropped from it, and name takes it over
    // only when an extension was found.
    std::string base = name;
    if (!base.empty() && base.back() == '"') base.pop_back();
    if (base.size() > 4 && (ends_with_ci(base, ".dwg") || ends_with_ci(base, ".DWG"))) {
      base.resize(base.size() - 4);
      name = base;
      had_extension = true;
    }
  }
  // Only an argument with an extension is split. For plans/test_1.dwg the folder plans/ is
  // entered, the name becomes test and the sheet 1; a plain test_1 stays whole as the name.
  if (had_extension) {
    // Both separators end a folder part on this host.
    std::size_t sep = name.find_last_of("/\\");
    if (sep != std::string::npos) {
      std::string folder = name.substr(0, sep + 1);
      if (!folder.empty() && folder.front() == '"') folder.erase(0, 1);
      std::replace(folder.begin(), folder.end(), '\\', '/');
      // Returning here leaves the drawing name empty, so parse_engine_command_line does not take
      // the second argument as a sheet either.
      if (!change_current_folder(folder)) return;  // the whole argument is ignored
      name = name.substr(sep + 1);
    } else if (!name.empty() && name.front() == '"') {
      name.erase(0, 1);
    }
    // The last underscore counts, so a_b_2 gives the name a_b and sheet 2. A trailing underscore
    // has no digits after it and stays in the name.
    std::size_t us = name.find_last_of('_');
    if (us != std::string::npos && us + 1 < name.size()) {
      // An integer field: optional blanks and sign, then digits only.
      std::string digits = name.substr(us + 1);
      char* end = nullptr;
      long v = std::strtol(digits.c_str(), &end, 10);
      // strtol must have used at least one character and reached the end of the text, so 1a is not
      // a sheet number.
      bool whole = end && *end == '\0' && end != digits.c_str();
      // Numbers outside 0 to 1023 stay part of the name: part_1024 is kept whole, with no sheet.
      if (whole && v >= 0 && v <= 1023) {
        sheet = digits;
        name.resize(us);
      }
    }
  }
  // Any separator still in the text becomes an underscore, so without an extension plans/test is
  // stored as plans_test.
  engine_startup.command_drawing_name = cut(safe_file_component(name), 32);
  engine_startup.command_sheet = cut(safe_file_component(sheet), 32);
  ICNTL.startup_prompts = 0;
}

}  // namespace

std::string safe_file_component(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (is_separator(c) || c == '\0') c = '_';
  // Only a text that is nothing but one or two dots is changed, ".." to "__"; dots within longer
  // names stay, since they do not name a folder.
  if (s == "." || s == "..") std::replace(s.begin(), s.end(), '.', '_');
  return s;
}

std::string with_trailing_separator(std::string text) {
  // An empty text comes back as "/", the root folder, so a caller with a folder that may be unset
  // has to test for that first, as start_engine_run does with HOME.
  if (text.empty() || !is_separator(text.back())) text += '/';
  return text;
}

const std::vector<std::string>& usage_text_lines() {
  static const std::vector<std::string> lines = {
      "usage:",
      "        Zovozi [drawingname] [sheetnumber] [-options]",
      "",
      "where options include:",
      "    -help                    print out this message",
      "    -display displayname     X server to contact",
      "    -geometry [-geo] AxB+C+D size and position",
      "                             A=wid, B=hgt, C=xpos, D=ypos",
      "    -maxsize                 maximum window size",
      "    -demosize                small window size",
      "    -prompt                  startup with config prompts",
      "    -fast                    default startup",
      "    -lang language           language for menu display",
      "                             (japanese|chinese|korean)",
      "    -title language          language for title bar text",
      "                             (japanese|chinese|korean)",
      "    -fk fontname             Kanji fontname",
      "    -fhz fontname            Hanzi fontname",
      "    -fhg fontname            Hangul fontname",
      "    -user username           use username as loginname",
      "    -fn fontname             normal menu text font",
      "    -fnl fontname            large menu text font",
      "    -backingstore [-bs]      use backing store",
      "    -motion                  sample X events",
      "    -mono                    run program as monochrome",
      "    -gray                    use grayscale if possible",
      "    -icon                    start CAD Vek in icon mode",
      "    -nodisplay               run in a shell without graphics",
      "                               enter < for the enter key",
      "",
      "To access drawing test_1.dwg type:",
      "       Zovozi test 1",
      "             or",
      "       Zovozi test_1.dwg",
  };
  return lines;
}

bool parse_engine_command_line(const std::vector<std::string>& args) {
  const std::size_t n = args.size();
  bool drawing_named = false;
  // Arguments are taken in order, so a later option overrides an earlier one that sets the same
  // word. The index is not moved past an option's value: the value is examined in its turn, and
  // has no effect there unless it spells an option itself. It cannot pass for a sheet, because an
  // option in first place leaves drawing_named false.
  for (std::size_t i = 0; i < n; ++i) {
    const std::string& a = args[i];
    const bool has_value = i + 1 < n;
    const std::string value = has_value ? args[i + 1] : std::string();
    if (a == "-display" || a == "-fn" || a == "-fnl" || a == "-fk" || a == "-fhz" || a == "-fhg" || a == "-lang" ||
        a == "-title" || a == "-gray" || a == "-motion" || a == "-backing_store" || a == "-bs" || a == "-ntprompt" ||
        a == "-console") {
      // The window layer's options: nothing to do here.
    } else if (a == "-geometry" || a == "-geo") {
      if (has_value) set_window_size_text(value);
    } else if (a == "-maxsize") {
      set_window_size_text("2048x2048");
    } else if (a == "-demosize") {
      set_window_size_text("1004x728");
    } else if (a == "-w") {
      ICNTL.file_choosers = 1;
    } else if (a == "-fast") {
      ICNTL.startup_prompts = 0;
    } else if (a == "-prompt") {
      // Naming a drawing turns the prompts off, but that happens at the first argument, so this
      // option after a drawing name turns them on again.
      ICNTL.startup_prompts = 1;
      ICNTL.dialog_mode = 0;
    } else if (a == "-dir") {
      // A folder that cannot be entered leaves the run in the one it started in.
      if (has_value) (void)change_current_folder(value);
    } else if (a == "-user") {
      if (has_value) engine_startup.user_name = cut(safe_file_component(value), 32);
    } else if (a == "-depth") {
      // Other values, or none, leave the depth as it was; if it is still 0, run_engine_main fills
      // in the display's own.
      if (value == "1" || value == "4" || value == "8" || value == "16") ICNTL.display_depth = std::atoi(value.c_str());
    } else if (a == "-mono") {
      ICNTL.display_depth = 1;
    } else if (a == "-windows") {
      ICNTL.dialog_mode = 1;
    } else if (a == "-common" || a == "-COMMON") {
      ICNTL.dialog_mode = 0;
    } else if (a == "-nodisplay") {
      ICNTL.no_display = 1;
      ICNTL.dialog_mode = 0;
    } else if (a == "-icon") {
      ICNTL.start_iconic = 1;
    } else if (a == "/?" || a == "-help" || a == "-?") {
      return false;
    } else if (a == "-xdebug") {
      engine_startup.debug_flag = 1;
      show_debug_enabled();
    } else if (i == 0) {
      // Only the first argument can name the drawing, and only when it matches none of the options
      // above.
      take_drawing_argument(a);
      drawing_named = !engine_startup.command_drawing_name.empty();
    } else if (i == 1 && drawing_named) {
      // Replaces a sheet already taken from the name: test_1.dwg followed by 2 gives sheet 2. The
      // text is not checked as a number here.
      engine_startup.command_sheet = cut(safe_file_component(a), 32);
    }
  }
  return true;
}

void init_environment_display() {
  // The defaults must be set before the arguments are parsed, or they would wipe out what the
  // command line chose.
  engine_startup.command_drawing_name.clear();
  engine_startup.command_sheet.clear();
  ICNTL.startup_prompts = 0;
  ICNTL.display_depth = 0;
  ICNTL.dialog_mode = 1;

  engine_startup.user_name = cut(safe_file_component(os_user_name()), 32);
  // The name must not be empty, as it completes the default work file name: here vudo.Me.
  if (engine_startup.user_name.empty()) engine_startup.user_name = "Me";

  std::int32_t count = 0;
  get_argument_count(count);
  std::vector<std::string> args;
  // Argument 1 lands at index 0, the position the parser reserves for the drawing name.
  for (std::int32_t i = 1; i <= count; ++i) args.push_back(trim_right(get_argument_text(i)));

  if (!parse_engine_command_line(args)) {
    for (const std::string& line : usage_text_lines()) units::write_console_line(line);
    units::flush_all_units();
    show_usage_dialog();
    stop_engine("", 0);
  }

  // The system's own temporary folder when none is set.
  std::string tmp = trim_right(get_env_setting("TMPDIR"));
  if (tmp.empty()) tmp = system_temp_folder();
  engine_startup.temp_folder = cut(with_trailing_separator(tmp), 256);

  // Without its data folder the program would come up with no menu texts
  // and no help: it stops at once and says where it looked. A folder that
  // exists but holds no menus and help is no data folder either.
  std::string home = trim_right(get_env_setting("ZIVADUZ"));
  if (!holds_program_data(home)) {
    // A folder named by the setting is the only one reported; the list of candidates is shown just
    // when the setting is empty.
    const std::vector<std::string> looked_in =
        home.empty() ? data_folder_candidates(program_folder()) : std::vector<std::string>{home};
    const std::string folders = folder_list_text(looked_in);
    units::write_console_line("  CANNOT FIND THE DATA FOLDER; LOOKED IN:");
    units::write_console_line(folders);
    units::write_console_line("  SET ZIVADUZ TO THE FOLDER THAT HOLDS menus AND help");
    if (ICNTL.no_display == 0) show_startup_error(STARTUP_ERROR_NO_DATA_FOLDER, folders);
    stop_engine("", 1);
  }
  engine_startup.cad_home = cut(with_trailing_separator(home), 256);
}

void set_patterns_directory() {
  // Kept as the setting gives it: no separator is appended, unlike for the temporary and home
  // folders.
  engine_startup.patterns_folder = cut(trim_right(get_env_setting("PATTERNS_DIRECTORY")), 256);
}

void start_engine_run() {
  engine_startup.work_file_name.clear();
  CMDSTA.sub_item = 0;
  print_console_banner();

  // The home folder and the work file's name are kept whole: cut, they
  // would name another folder and another file.
  std::string home = trim_right(get_env_setting("HOME"));
  // An empty setting stays empty, so the work file name is then relative to the current folder.
  engine_startup.home_folder = home.empty() ? std::string() : with_trailing_separator(home);

  ICNTL.separate_files = 1;
  ATTMOD.drag_mode = 1;
  std::int32_t unused = 0;
  for (std::int32_t mode : {1, 1, 3}) process_preferences_file(mode, unused);  // site, user, start-up answers

  auto& drawing = engine_startup.command_drawing_name;
  if (!drawing.empty() && check_short_name_volume(drawing) == 2 && ICNTL.drawing_id_mode == 0) {
    const std::size_t sheet_len = engine_startup.command_sheet.size();
    // Keeps name, underscore and sheet within eight characters. BRACKET with sheet 12 counts 7 + 2
    // + 1 = 10, so the name is cut to 7 - 2 = 5 and BRACK_12 fits. The condition ensures that this
    // can only shorten the name; a sheet of seven or more characters leaves no room for it.
    if (drawing.size() + sheet_len + 1 > 8) drawing.resize(sheet_len >= 7 ? 0 : 7 - sheet_len);
  }

  std::string name;
  if (ICNTL.startup_prompts == 0 && ICNTL.separate_files == 1) {
    name = "vudo";
  } else {
    units::write_console_line("  Enter vudo or vudo.username");
    std::string answer;
    // A failed read counts as an empty answer, so the end of input ends the run.
    if (units::read_text(5, answer) != 0) answer.clear();
    name = cut(trim_right(answer), 100);
    if (name.empty()) {
      close_units_at_end({13}, true);
      stop_engine("USER EXIT", 1);
    }
  }
  ICNTL.separate_files = 1;
  // Brings the prefix to lower case, so that VUDO.ann and vudo.ann name the same file and a bare
  // VUDO passes the test below.
  if (name.size() >= 4 && (name.compare(0, 4, "VUDO") == 0 || name.compare(0, 4, "vudo") == 0))
    name.replace(0, 4, "vudo");
  if (name == "vudo") name += "." + engine_startup.user_name;
  // Done after the user name is added and before the folder is put in front: separators in the
  // answer become underscores, while those of the home folder survive.
  name = safe_file_component(name);
  engine_startup.work_file_name_copy = cut(name, 100);
  engine_startup.work_file_name = engine_startup.home_folder + name;

  if (openwork(engine_startup.work_file_name) != 0) {
    units::write_console_line("  CANNOT OPEN ~/vudo.user FILE");
    units::write_console_line("  CHECK FOR ACCESS RIGHTS AND LOCKED OBJECTS");
    show_startup_error(1, engine_startup.work_file_name);
    close_units_at_end({13}, true);
    stop_engine("USER EXIT", 1);
  }

  set_patterns_directory();

  bool journal_open = false;
  // The first name that opens stays open on unit 16 for the run. With keys1 held by another copy,
  // this one goes on to keys2, and so on up to keys30.
  for (int counter = 1; counter <= 30 && !journal_open; ++counter) {
    units::OpenSpec spec;
    spec.file = engine_startup.temp_folder + "keys" + std::to_string(counter);
    spec.status = units::Status::Unknown;
    spec.exclusive = true;  // a journal another copy holds cannot be taken
    journal_open = units::open_unit(16, spec) == 0;
  }
  if (!journal_open) {
    units::write_console_line(" KEYS FILE CANNOT BE OPENED.  TRIED THIRTY TIMES");
    show_startup_error(2, "");
    close_units_at_end({13}, true);
    stop_engine("USER EXIT", 1);
  }

  std::int32_t block[128];
  // The block is written back only after a successful read, so the other 127 words keep their
  // values and unset memory never reaches the work file.
  if (read_work_file_blocks(0, 128, block) == 0) {
    block[41] = 1;  // word 42: the start-up mark
    // Only a mark: a work file that cannot take it fails the block writes
    // that follow, and those report it.
    (void)write_work_file_blocks(0, 128, block);
  }
}

void set_sequence_word(std::int32_t seq, std::int32_t word) {
  if (seq < 0 || seq >= SEQUENCE_TABLE_SIZE) return;
  // A zero where the words are all zeros changes nothing: the table's pages
  // are not touched by a walk that packs every header of a drawing whose
  // entities have no table words.
  if (word == 0 && seq >= sequence_words_used) return;
  sequence_words[seq] = word;
  // Moves the end mark up only: word 5 makes it at least 6. Words skipped over were zero already,
  // so the rule that everything from the mark on is zero still holds.
  sequence_words_used = std::max(sequence_words_used, seq + 1);
}

void clear_sequence_table() {
  // The fill needs the old count, so the mark is reset only afterwards.
  std::fill(sequence_words, sequence_words + sequence_words_used, 0);
  sequence_words_used = 0;
}

std::int32_t sequence_words_in_use() { return sequence_words_used; }

void run_engine_main() {
  // SIGTERM and SIGHUP end the run at its next wait for input.
  install_stop_signal_handlers();
  clear_sequence_table();
  engine_startup.shutdown_done = 0;
  ICNTL.file_name_style = get_file_name_style();
  ICNTL.windows_host = is_windows_platform();
  ICNTL.video_kind = is_video_s3();
  ICNTL.host_little_endian = is_little_endian_host();

  init_environment_display();

  build_menu_group_names();
  load_prompt_tables();

  // Must follow init_environment_display, since the -nodisplay option sets this word; without a
  // display there is no depth to ask for.
  if (ICNTL.no_display == 1) {
    engine_startup.display_type = 8;
  } else {
    get_display_depth(engine_startup.display_type);
  }
  // Zero means that the command line chose no depth; a choice made by -depth or -mono stands.
  if (ICNTL.display_depth == 0) ICNTL.display_depth = engine_startup.display_type;

  start_engine_run();

  // The same variable goes to clink and then to shut_down_engine, which compares it with LINK_END.
  std::int32_t link = LINK_DRAWING_MANAGEMENT;
  clink(link);
  shut_down_engine(link);
}

void shut_down_engine(std::int32_t& exit_code) {
  if (engine_startup.shutdown_done == 1) return;
  // Set before the work begins, so a second call returns at once, even one made while the steps
  // below are running.
  engine_startup.shutdown_done = 1;

  // The recovery save comes before any file is closed or deleted. It is skipped in drawing
  // management and when the exit code is LINK_END.
  if (CMDSTA.link != LINK_DRAWING_MANAGEMENT && exit_code != LINK_END) recovery_save(exit_code);

  delete_display_list_file();
  delete_block_scratch_files();

  close_units_at_end({2, 4, 11});
  // Units closed with true also lose their files; the keys journal on unit 16, closed next, keeps
  // its own.
  close_units_at_end({13, 14}, true);
  close_units_at_end({16, 17, 18, 20});
  close_link_trace();
  close_units_at_end({60, 61, 62}, true);
  if (units::is_open(70)) close_units_at_end({70, 71, 72}, true);
  close_units_at_end({66}, true);
  close_work_file();
  close_units_at_end({5, 6, 1});

  if (ICNTL.no_display == 0) close_window_layer();
}

void stop_engine(std::string_view message, int code) {
  if (!message.empty()) units::write_console_line(message);
  // No call to shut_down_engine is made here, so callers first close what they must, as
  // start_engine_run does with unit 13. std::exit does not destroy the callers' local objects.
  units::flush_all_units();
  std::fflush(nullptr);
  std::exit(code);
}
