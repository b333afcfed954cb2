// The preference files: the site file (defaults and locks) and the user's
// own file, read into the preference slots at start-up and applied to the
// shared words when a drawing is opened.
#include "engine/exec/preferences_file.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_autosv.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/block_prefs.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/system_services.h"
#include "engine/exec/text_utils.h"
#include "engine/modals/block_attmod.h"
#include "engine/modals/block_sysmod.h"
#include "engine/store/saved_state.h"
#include "engine/views/block_viewst.h"
#include "engine/window/window_services.h"
#include "platform/units/units.h"

namespace {

constexpr int PREFS_UNIT = 19;
constexpr std::size_t LINE_COLUMNS = 80;
constexpr std::size_t USER_NAME_CHARS = 10;

// What a keyword's line does once it decides the line.
enum class Action {
  choice,  // a value word into the slot
  choice_now,  // a value word into the slot and into a control word at once
  sheet,  // an integer after the keyword, 0..1000
  surface_paths,  // four integers, each at least 2, into slots 21-24
  autosave,  // ON or PROMPT, then an interval
  drag_mode,  // the slot starts from the current drag mode, then BITMAP or VECTOR
  menu_text_mode,  // a value word; merging also sets the control word at once
  patterns_user,  // the private patterns folder is the login name
  patterns_folder,  // the private patterns folder is the text after the keyword
  backup_on,
  backup_off,
  set_slot,  // the slot takes a fixed number
};

struct Choice {
  const char* word;  // in capitals; lower case is tried as well
  std::int32_t value;
};

struct Keyword {
  std::initializer_list<const char*> texts;  // each matched exactly as written
  bool lockable;
  std::int32_t slot;  // 1-30, 0 none
  Action action;
  std::initializer_list<Choice> choices;
  std::int32_t fixed_value = 0;  // for set_slot
};

// Keyword texts are tried in capitals and in lower case; both forms are listed
// so that a mixed-case line matches nothing, as users of the old files expect.
const Keyword keyword_table[] = {
    {{"DRAFTING STANDARD", "drafting standard"},
     true,
     11,
     Action::choice,
     {{"ANSI", 0}, {"ISO", 1}, {"BSI", 2}, {"DIN", 3}, {"JIS", 4}}},
    {{"ARROW TYPE", "arrow type"},
     true,
     12,
     Action::choice,
     {{"OPEN TRIANGLE", 1},
      {"FILLED TRIANGLE", 2},
      {"TRIANGLE", 0},
      {"WEDGE", 3},
      {"ORDINATE OFFSET", 4},
      {"SLASH", 5},
      {"INTEGRAL", 6},
      {"FILLED CIRCLE", 8},
      {"CIRCLE", 7}}},
    {{"LABEL TEXT POSITION", "label text position"},
     true,
     14,
     Action::choice,
     {{"INLINE", 0}, {"ABOVE", 1}, {"BELOW", 1}}},
    {{"DATA DISPLAY MODE", "data display mode"},
     true,
     15,
     Action::choice,
     {{"DECIMAL", 0}, {"FRACTIONS", 1}, {"FEET/INCHES (BASE IN FEET)", 2}, {"FEET/INCHES (BASE IN INCHES)", 3}}},
    {{"OUTPUT FILE OVERWRITE", "output file overwrite"},
     true,
     27,
     Action::choice_now,
     {{"PROMPT", 0}, {"ALWAYS", 1}, {"NEVER", 2}}},
    {{"PLOT AREA FILLS", "plot area fills"}, true, 17, Action::choice_now, {{"FILL COMMANDS", 0}, {"STROKED", 1}}},
    {{"PLOT-GERBER AREA FILL BOUNDARY PROMPT", "plot-gerber area fill boundary prompt"},
     true,
     26,
     Action::choice,
     {{"ON", 1}}},
    {{"USE INTERNAL NAME FOR DRAWING NAME", "use internal name for drawing name"},
     true,
     28,
     Action::choice,
     {{"YES", 1}}},
    {{"DELETE PROCESSING MODE", "delete processing mode"}, true, 29, Action::choice, {{"NOPACKING", 1}}},
    {{"DRAG MODE", "drag mode"}, true, 30, Action::drag_mode, {{"BITMAP", 0}, {"VECTOR", 1}}},
    {{"MENU TEXT MODE", "menu text mode"},
     true,
     19,
     Action::menu_text_mode,
     {{"BLOCK OUT GRAPHICS", 0}, {"MERGE WITH GRAPHICS", 1}, {"PROMPT", 2}}},
    {{"SURFACE PATHS", "surface paths"}, false, 0, Action::surface_paths, {}},
    {{"IMPLICIT POINT", "implicit point"}, true, 1, Action::choice, {{"DISPLAY", 1}, {"SUPPRESS", 0}}},
    {{"AUTOSAVE", "autosave"}, true, 16, Action::autosave, {{"ON", 1}, {"PROMPT", 2}}},
    {{"DEFAULT SHEET NO.", "default sheet no."}, true, 2, Action::sheet, {}},
    {{"DRAWING UNITS", "drawing units"}, false, 25, Action::choice, {{"ENGLISH", 1}, {"METRIC", 0}}},
    {{"PRIVATE PATTERNS USERNAME", "private patterns username"}, false, 0, Action::patterns_user, {}},
    {{"PRIVATE PATTERNS DIRECTORY", "private patterns directory"}, false, 0, Action::patterns_folder, {}},
    {{"DRAWING BACKUP MANAGEMENT ON", "drawing backup management on"}, true, 18, Action::backup_on, {}},
    {{"DRAWING BACKUP MANAGEMENT OFF", "drawing backup management off"}, true, 18, Action::backup_off, {}},
    {{"REFRESHED MENUS - REVERSE VIDEO - WINDOW MODE", "refreshed menus - reverse video - window mode"},
     false,
     5,
     Action::set_slot,
     {},
     6},
    {{"REFRESHED MENUS - WINDOW MODE", "refreshed menus - window mode"}, false, 5, Action::set_slot, {}, 5},
    {{"REFRESHED MENUS - REVERSE VIDEO", "refreshed menus - reverse video"}, false, 5, Action::set_slot, {}, 2},
    {{"REFRESHED MENUS", "refreshed menus"}, false, 5, Action::set_slot, {}, 1},
    {{"MENU-MOUSE SELECTION - REVERSE VIDEO", "MENU MOUSE SELECTION - REVERSEVIDEO",
      "menu-mouse selection - reverse video", "menu mouse selection - reverse video"},
     false,
     5,
     Action::set_slot,
     {},
     4},
    {{"MENU-MOUSE SELECTION", "MENU MOUSE SELECTION", "menu-mouse selection", "menu mouse selection"},
     false,
     5,
     Action::set_slot,
     {},
     3},
    {{"SEPARATE WINDOWS", "separate windows"}, false, 5, Action::set_slot, {}, 7},
    {{"MENUS ARE IN COLOR", "menus are in color"}, false, 6, Action::set_slot, {}, 2},
    {{"MENUS ARE IN BLACK AND WHITE", "menus are in black and white"}, false, 6, Action::set_slot, {}, 1},
    {{"NO SESSION RECORDING", "no session recording"}, false, 7, Action::set_slot, {}, 1},
    {{"SESSION RECORDING", "session recording"}, false, 7, Action::set_slot, {}, 0},
    {{"STANDARD FONT SIZE FOR MENUS", "standard font size for menus"}, false, 8, Action::set_slot, {}, 0},
    {{"ENLARGED FONT SIZE FOR MENUS", "enlarged font size for menus"}, false, 8, Action::set_slot, {}, 1},
};

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Where `word` (in capitals) occurs in the line in capitals or in lower case;
// npos when it does not. The earlier of the two places counts.
std::size_t find_word(std::string_view line, std::string_view word) {
  const std::size_t upper_at = line.find(word);
  const std::size_t lower_at = line.find(lower(word));
  return std::min(upper_at, lower_at);
}

// The first keyword text of the entry found in the line: its end, or npos.
std::size_t keyword_end(std::string_view line, const Keyword& k) {
  for (const char* text : k.texts) {
    const std::size_t at = line.find(text);
    if (at != std::string_view::npos) return at + std::strlen(text);
  }
  return std::string_view::npos;
}

class PreferenceReader {
 public:
  PreferenceReader(std::string file, bool site) : file_(std::move(file)), site_(site) {}

  void read_all() {
    std::string record;
    int line_number = 0;
    while (units::read_text(PREFS_UNIT, record) == 0) {
      ++line_number;
      line_number_ = line_number;
      read_line(record);
    }
  }

 private:
  void complain(std::string_view what) const {
    units::write_console_line("Preferences file " + file_ + ", line " + std::to_string(line_number_) + ": " +
                              std::string(what));
  }

  void read_line(std::string record) {
    if (!record.empty() && record.back() == '\r') record.pop_back();
    const bool text = std::all_of(record.begin(), record.end(), [](char c) {
      const auto u = static_cast<unsigned char>(c);
      return u == '\t' || (u >= 0x20 && u < 0x7f);
    });
    if (!text) {
      complain("holds characters that are not text; the line is ignored.");
      return;
    }
    if (record.size() > LINE_COLUMNS) {
      complain("is longer than 80 characters; only the first 80 are read.");
      record.resize(LINE_COLUMNS);
    }
    std::replace(record.begin(), record.end(), '\t', ' ');
    const std::string_view line = blank_trimmed(record).empty() ? std::string_view() : std::string_view(record);
    if (line.empty()) return;
    line_ = std::string(line.substr(0, line.find_last_not_of(' ') + 1));

    bool any_keyword = false;
    for (const Keyword& k : keyword_table) {
      const std::size_t end = keyword_end(line_, k);
      if (end == std::string_view::npos) continue;
      any_keyword = true;
      if (k.lockable && PREFS.fixed[k.slot - 1] == 1) continue;  // the site locked it: as if absent
      std::size_t lock_at = std::string::npos;
      if (site_ && k.lockable) {
        lock_at = std::min(line_.find("FIXED"), line_.find("fixed"));
        if (lock_at != std::string::npos) PREFS.fixed[k.slot - 1] = 1;
      }
      // The number text runs from after the keyword to the end of the line,
      // or to just before the lock word.
      const std::size_t stop = lock_at == std::string::npos ? line_.size() : lock_at;
      after_ = end < stop ? std::string_view(line_).substr(end, stop - end) : std::string_view();
      stop_ = stop;
      apply(k);
      return;
    }
    if (!any_keyword) complain("names no setting that is known; the line is ignored.");
  }

  // The first value word of the entry found in the line; false when none is.
  bool choose(const Keyword& k, std::int32_t& value, std::size_t* word_end = nullptr) const {
    for (const Choice& c : k.choices) {
      const std::size_t at = find_word(line_, c.word);
      if (at == std::string::npos) continue;
      value = c.value;
      if (word_end != nullptr) *word_end = at + std::strlen(c.word);
      return true;
    }
    return false;
  }

  void apply(const Keyword& k) {
    std::int32_t& slot = PREFS.value[std::max(k.slot, 1) - 1];
    std::int32_t value = 0;
    switch (k.action) {
      case Action::choice:
      case Action::choice_now:
      case Action::menu_text_mode:
        // Words such as "off", "no" or "prompt" name the setting's default
        // by naming no value: the slot stays as it is.
        if (!choose(k, value)) return;
        slot = value;
        if (k.slot == 27) ICNTL.output_overwrite = value;
        if (k.slot == 17) ICNTL.plot_area_fills = value;
        if (k.action == Action::menu_text_mode) ICNTL.menu_text_mode = value == 1 ? 1 : 0;
        return;
      case Action::drag_mode:
        slot = ATTMOD.drag_mode;
        if (choose(k, value)) slot = value;
        return;
      case Action::sheet: {
        std::int32_t sheet = 0;
        if (units::read_integer_field(blank_trimmed(after_), sheet) != 0) {
          complain("the sheet number is not a whole number; the setting is unchanged.");
          return;
        }
        if (sheet > 1000 || sheet < 0) complain("the sheet number is outside 0 to 1000; the nearest limit is used.");
        slot = std::clamp(sheet, 0, 1000);
        return;
      }
      case Action::surface_paths: {
        std::array<std::int32_t, 4> paths{};
        std::string_view rest = after_;
        for (std::int32_t& p : paths) {
          rest = rest.substr(std::min(rest.size(), rest.find_first_not_of(' ')));
          const std::string_view field = rest.substr(0, rest.find(' '));
          if (field.empty() || units::read_integer_field(field, p) != 0) {
            complain("needs four whole numbers; the surface paths are unchanged.");
            return;
          }
          rest = rest.substr(field.size());
        }
        for (std::size_t i = 0; i < paths.size(); ++i) PREFS.value[20 + i] = std::max(paths[i], 2);
        return;
      }
      case Action::autosave: {
        std::size_t word_end = 0;
        if (!choose(k, value, &word_end)) return;  // neither ON nor PROMPT: nothing changes
        // The interval is the text after the value word, up to the lock word.
        const std::string_view rest =
            word_end < stop_ ? std::string_view(line_).substr(word_end, stop_ - word_end) : std::string_view();
        float minutes = 0.0f;
        if (units::read_real_field(blank_trimmed(rest), 0, minutes) != 0) {
          complain("the autosave interval is not a number; autosave is unchanged.");
          return;
        }
        AUTOSV.mode = value;
        AUTOSV.interval = std::max(minutes, 0.5f);
        AUTOSV.stamp = autosave_stamp_now();
        return;
      }
      case Action::patterns_user:
        set_patterns_folder(std::string_view(engine_startup.user_name).substr(0, USER_NAME_CHARS));
        return;
      case Action::patterns_folder: set_patterns_folder(blank_trimmed(after_)); return;
      case Action::backup_on: ICNTL.backup_management = 1; return;
      case Action::backup_off: ICNTL.backup_management = 0; return;
      case Action::set_slot: slot = k.fixed_value; return;
    }
  }

  static void set_patterns_folder(std::string_view name) {
    std::fill(std::begin(ICNTL.private_patterns), std::end(ICNTL.private_patterns), ' ');
    std::copy_n(name.begin(), std::min(name.size(), sizeof ICNTL.private_patterns), ICNTL.private_patterns);
  }

  std::string file_;
  bool site_;
  int line_number_ = 0;
  std::string line_;
  std::string_view after_;  // the text after the keyword, up to the lock word
  std::size_t stop_ = 0;  // where that text ends in the line
};

// The lines a new user file starts with.
std::array<std::string, 22> default_user_lines() {
  return {"private patterns username",
          "drawing backup management off",
          "menu mouse selection",
          "menu text mode - block out graphics",
          "menus are in color",
          "no session recording",
          "standard font size for menus",
          "default sheet no. 1",
          "drawing units prompt",
          "autosave on 10.0",
          "implicit point - suppress",
          "drafting standard - ansi",
          "arrow type - triangle",
          "label text position - inline",
          "data display mode - decimal",
          "plot area fills - fill commands",
          "surface paths 11 6 11 21",
          "plot-gerber area fill boundary prompt off",
          "use internal name for drawing name no",
          "output file overwrite prompt",
          "delete processing mode pack",
          ICNTL.windows_host == 1 ? "drag mode vector" : "drag mode bitmap"};
}

[[noreturn]] void cannot_create_user_file(const std::string& file) {
  units::write_console_line(file);
  units::write_console_line("");
  units::write_console_line("CANNOT ACCESS OR CREATE VORUDIZ.USER FILE");
  units::write_console_line("IN THE USER'S HOME DIRECTORY.");
  units::write_console_line("CHECK ACCESS RIGHTS.");
  units::write_console_line("");
  if (ICNTL.windows_host == 1) show_startup_error(3, file);
  stop_engine("USER EXIT", 1);
}

// Opens the user file, creating it with the default lines when it is missing.
void open_user_file(const std::string& file) {
  units::OpenSpec spec;
  spec.file = file;
  spec.status = units::Status::Old;
  if (units::open_unit(PREFS_UNIT, spec) == 0) return;
  spec.status = units::Status::New;
  if (units::open_unit(PREFS_UNIT, spec) != 0) cannot_create_user_file(file);
  for (const std::string& line : default_user_lines()) {
    if (units::write_text(PREFS_UNIT, line) != 0) {
      (void)units::close_unit(PREFS_UNIT);
      cannot_create_user_file(file);
    }
  }
  if (units::rewind_unit(PREFS_UNIT) != 0) cannot_create_user_file(file);
}

void read_preference_files() {
  if (PREFS.user_file == 0) {
    const std::string& home = engine_startup.cad_home;
    const std::string file = home + "config";
    units::OpenSpec spec;
    spec.file = file;
    spec.status = units::Status::Old;
    spec.read_only = true;
    if (!home.empty() && units::open_unit(PREFS_UNIT, spec) == 0) {
      PreferenceReader(file, true).read_all();
      (void)units::close_unit(PREFS_UNIT);
    }
  } else {
    const std::string file = engine_startup.home_folder + "config." +
                             std::string(std::string_view(engine_startup.user_name).substr(0, USER_NAME_CHARS));
    open_user_file(file);
    PreferenceReader(file, false).read_all();
    (void)units::close_unit(PREFS_UNIT);
  }
  PREFS.user_file = 1;
}

std::int32_t slot(int k) { return PREFS.value[k - 1]; }

void apply_preferences() {
  if (CMDSTA.link != 0) {
    ATTMOD.implicit_point_mode = slot(1);
    SYSMOD.drafting_standard = slot(11);
    SYSMOD.arrow_type = slot(12);
    ATTMOD.label_text_flag = slot(13);
    ATTMOD.label_text_position = slot(14);
    SYSMOD.data_display_mode = slot(15);
    if (PREFS.fixed[17 - 1] == 1) SYSMOD.plot_fill_choice = 0;
    for (int i = 0; i < 4; ++i) CMDSTA.surface_path_counts[i] = slot(21 + i);
    SYSMOD.gerber_fill_boundary_prompt = slot(26);
    ATTMOD.fast_delete = slot(29);
    return;
  }
  if (CMDSTA.reply == 1) {
    VIEWST.sheet_number = slot(2);
  } else if (CMDSTA.reply == 2) {
    CMDSTA.reply = slot(25) + 1;
  }
}

void answer_startup_question() {
  if (CMDSTA.link != 0) return;
  ICNTL.startup_answer_18 = slot(3);
  ICNTL.drawing_id_mode = slot(28);
  constexpr int question_slot[] = {5, 6, 7, 19};
  const std::int32_t question = CONWRK.int_params[0];
  if (question >= 1 && question <= 4) CONWRK.int_params[1] = slot(question_slot[question - 1]);
  SYSMOD.menu_font = slot(8);
}

}  // namespace

std::int32_t autosave_stamp_now() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::seconds>(since).count() % INT32_MAX);
}

void reset_preference_slots() { PREFS = initial_preference_slots(); }

void process_preferences_file(std::int32_t& mode, std::int32_t& value) {
  if (mode == 1) return read_preference_files();
  if (mode == 2) return apply_preferences();
  if (mode == 3) return answer_startup_question();
  if (mode > -1 || mode < -30) return;
  const int k = -mode;
  value = PREFS.value[k - 1];
  if (PREFS.fixed[k - 1] != 1) mode = k;
}
