// Macro files: the lines recording writes per key, opening a new recording,
// the load list and the copy into the run copy, the macro indicator and the
// macro-folder command.
//
// Sections: folders; recording; loading; indicator; macro folder.
#include "engine/prompt/macro_recording.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/construct/block_conwrk.h"
#include "engine/display/graphics_area.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/return_to_menu.h"
#include "engine/files/file_kind_listings.h"
#include "engine/files/output_file_name.h"
#include "engine/prompt/block_macrun.h"
#include "engine/prompt/key_strings.h"
#include "engine/prompt/macro_language.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_commands.h"
#include "engine/prompt/text_keyin.h"
#include "engine/store/saved_state.h"
#include "engine/window/macro_choosers.h"
#include "engine/window/window_services.h"
#include "platform/units/units.h"

namespace fs = std::filesystem;

namespace {

// This unit being open is what marks a recording in progress: begin_macro_recording leaves it open
// and record_macro_keys writes nothing while it is closed. read_macro_file reads through the same
// unit and closes it first, so loading a macro ends a recording.
constexpr int RECORD_UNIT = 65;
constexpr int RUN_COPY_UNIT = 66;
// Three full pages of LIST_PAGE names. choose_from_list divides the two to get its page limit, so
// keep this a multiple of LIST_PAGE.
constexpr std::size_t MOST_LISTED = 57;
constexpr std::size_t LIST_PAGE = 19;
constexpr std::size_t RECORDED_NAME_MOST = 28;
constexpr std::size_t LOADED_NAME_MOST = 31;
constexpr std::int32_t FOLDER_LISTING_KIND = 42;
constexpr std::int32_t FOLDER_LIST_CODE = 91;

// Code of the previous record_macro_keys call, given to recorded_lines along with the new one. A
// new recording sets it back to 0.
std::int32_t last_recorded_code = 0;

// ---- Folders ----

bool choosers_used() { return ICNTL.dialog_mode != 0 || ICNTL.file_choosers == 1; }

// An empty setting stands for the current folder, so paths built on it stay relative to wherever
// the process is at that moment.
fs::path macro_folder_path() {
  return engine_startup.macro_folder.empty() ? fs::path(".") : fs::path(engine_startup.macro_folder);
}

// The macro file chooser (for saving or opening) shown in the macro folder,
// the current folder put back afterwards. False when nothing was chosen.
bool choose_in_macro_folder(bool save, std::string& path) {
  // The current folder belongs to the whole process, hence the restore before returning. Errors go
  // into ec and are not tested: the chooser still appears when the macro folder cannot be entered.
  std::error_code ec;
  const fs::path before = fs::current_path(ec);
  fs::current_path(macro_folder_path(), ec);
  const bool ok = choose_macro_file(save, path);
  fs::current_path(before, ec);
  return ok;
}

// The file of macro `name` (trailing blanks dropped); the name stays one
// component inside the macro files' folder.
fs::path macro_file(std::string_view name) {
  // For a blank or empty name find_last_not_of gives npos, and npos + 1 wraps to 0, which leaves
  // an empty string. "AB  " has its last non-blank at 1 and gives "AB".
  std::string n(name.substr(0, name.find_last_not_of(' ') + 1));
  return fs::path(macro_files_folder()) / (safe_file_component(n) + ".mac");
}

// A keyed or chosen name with its control characters made '_'.
std::string cleaned_name(std::string name) {
  auto count = static_cast<std::int32_t>(name.size());
  replace_control_chars(name, count);
  return name;
}

void show_message_record(std::string_view text) {
  const Prompt36 chain[1] = {Prompt36(text)};
  show_message_wait_key(chain);
}

// ---- Loading ----

// Copies the lines of an open macro file into a new run copy.
bool copy_into_run_copy(const std::vector<std::string>& lines) {
  // The unit must be free before it can be opened for the new copy, so an earlier run copy goes
  // first.
  if (units::is_open(RUN_COPY_UNIT)) (void)units::close_unit(RUN_COPY_UNIT, true);
  units::OpenSpec spec;
  spec.status = units::Status::Scratch;
  // Direct access with records of one fixed length lets the interpreter read any line by its
  // number, which goto, break and the repeat loops depend on.
  spec.access = units::Access::Direct;
  spec.form = units::Form::Unformatted;
  spec.record_length = static_cast<int>(MACRO_LINE_CHARS);
  if (units::open_unit(RUN_COPY_UNIT, spec) != 0) return false;
  MACRUN.line = 0;
  clear_macro_run_state();
  std::int32_t count = 0;
  for (const std::string& line : lines) {
    const std::string record = run_copy_record(line);
    // Records are numbered from 1, the same numbers MACRUN.line takes: with count still 0 the
    // first line goes to record 1.
    if (units::write_direct(RUN_COPY_UNIT, count + 1, record.data(), record.size()) != 0) {
      units::write_console_line("error " + std::to_string(count + 1) + " read *******");
      break;
    }
    ++count;
  }
  MACRUN.line_count = count;
  MACRUN.line = 1;
  return true;
}

// The lines of the macro file `path`; false when it cannot be read.
bool read_macro_file(const fs::path& path, std::vector<std::string>& lines) {
  if (units::is_open(RECORD_UNIT)) (void)units::close_unit(RECORD_UNIT);
  std::error_code ec;
  // Tested before the open so that a folder or other special file is refused in the same way as a
  // missing one.
  if (!fs::is_regular_file(path, ec)) return false;
  units::OpenSpec spec;
  spec.file = path.string();
  spec.status = units::Status::Old;
  spec.read_only = true;
  if (units::open_unit(RECORD_UNIT, spec) != 0) return false;
  std::string line;
  while (units::read_text(RECORD_UNIT, line) == 0) {
    // A file with CR LF line ends would otherwise carry the carriage return into the statement
    // text. Characters beyond the record length are dropped here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line.substr(0, MACRO_LINE_CHARS));
  }
  (void)units::close_unit(RECORD_UNIT);
  return true;
}

// The list: the user chooses a name, page by page; empty when none.
std::string choose_from_list(const std::vector<std::string>& names) {
  // The page kept here turns a reply into an index: reply 3 on the second page (page 1) gives
  // names[19 + 3 - 1], the 22nd name.
  std::size_t page = 0;
  for (;;) {
    repntm();
    ig08(CLEAR_MESSAGE_LINE);
    const std::size_t first = page * LIST_PAGE;
    // The inner min keeps the unsigned subtraction from wrapping when first lies beyond the end.
    // With 40 names, page 2 starts at 38 and shows 2.
    const std::size_t count = std::min(LIST_PAGE, names.size() - std::min(names.size(), first));
    OptionList<LIST_PAGE*(LOADED_NAME_MOST + 1)> list;
    std::string cells;
    // Each name is closed by '*'. The list has room for 19 names of 31 characters with their '*',
    // which is why macro_file_names cuts names to that length.
    for (std::size_t i = 0; i < count; ++i) cells += names[first + i] + "*";
    std::memcpy(list.text, cells.data(), std::min(cells.size(), sizeof list.text));
    list.count = static_cast<std::int32_t>(count);
    Prompt36 prompt("Load Macro");
    ig02(prompt, list);
    // A negative status means an option was picked, its number counted from 1 in CMDSTA.reply. A
    // number outside the page is pulled to the nearest option.
    if (CMDSTA.key_status < 0) {
      const auto k =
          static_cast<std::size_t>(std::clamp<std::int32_t>(CMDSTA.reply, 1, static_cast<std::int32_t>(count)));
      return count == 0 ? std::string() : names[first + k - 1];
    }
    // Status 0 steps back one page, and on the first page gives up with an empty name.
    if (CMDSTA.key_status == 0) {
      if (page == 0) return {};
      --page;
      continue;
    }
    // A positive status goes one page on while names remain; on the last page it leaves the list
    // with nothing chosen.
    if (page + 1 < MOST_LISTED / LIST_PAGE && (page + 1) * LIST_PAGE < names.size()) {
      ++page;
      continue;
    }
    return {};
  }
}

}  // namespace

// The subfolder is passed over while choosers are in use. begin_macro_recording then sets
// macro_folder to the chosen file's own folder and builds the path through here, so a subfolder
// would move the file away from where the user put it.
std::string macro_files_folder() {
  const fs::path folder = macro_folder_path();
  std::error_code ec;
  if (!choosers_used() && fs::exists(folder / "macros", ec)) return (folder / "macros").string();
  return folder.string();
}

std::vector<std::string> macro_file_names() {
  std::vector<std::string> names;
  std::error_code ec;
  // A scan of the folder: nothing of the folder's name reaches a shell.
  for (fs::directory_iterator it(macro_files_folder(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    // The length test leaves out a file called just ".mac", which would give an empty name.
    // "gear.mac" has 8 characters and yields "gear".
    if (file.size() > 4 && file.ends_with(".mac")) names.push_back(file.substr(0, file.size() - 4));
  }
  // A folder scan comes in no defined order, so the sort must precede the cut for the list to hold
  // the first 57 names. A folder that cannot be read gives an empty list.
  std::sort(names.begin(), names.end());
  if (names.size() > MOST_LISTED) names.resize(MOST_LISTED);
  for (std::string& n : names) n = n.substr(0, LOADED_NAME_MOST);
  return names;
}

// ---- Recording ----

void record_macro_keys(std::int32_t code) {
  if (!units::is_open(RECORD_UNIT)) return;
  std::string box;
  const std::string* box_keys = nullptr;
  // Box numbers start at 1. For another code or a number out of range box_keys stays null, which
  // tells recorded_lines that no box text goes with the key.
  const std::int32_t clicked = key_strings.menu_box_clicked;
  if (code == 131 && clicked >= 1 && clicked <= MENU_BOX_KEYS_COUNT) {
    const MenuBoxKeysRecord& r = key_strings.menu_box_keys[clicked - 1];
    // The stored count is held within the text field, so a bad count cannot read beyond the
    // record.
    box.assign(r.text, static_cast<std::size_t>(std::clamp<std::int32_t>(r.count, 0, sizeof r.text)));
    box_keys = &box;
  }
  for (const std::string& line : recorded_lines(code, last_recorded_code, box_keys))
    (void)units::write_text(RECORD_UNIT, line);
  // Updated after the lines are written, because recorded_lines needs the code before this one.
  last_recorded_code = code;
}

// Gets a name from the save chooser or the keyboard, settles whether an existing file may go, then
// leaves the unit open for record_macro_keys. The ways of giving up return 0 and clear the message
// line.
std::int32_t begin_macro_recording() {
  Prompt36 recording("Macro Recording");
  ig01(MESSAGE_AREA, recording);
  std::string name;
  bool chosen = false;
  if (choosers_used()) {
    std::string path;
    if (!choose_in_macro_folder(true, path)) {
      ig08(CLEAR_MESSAGE_LINE);
      return 0;
    }
    const fs::path p(path);
    // The chosen path is taken apart: its folder becomes the macro folder for later commands, and
    // the extension is dropped because macro_file adds its own. Choosing "gear.txt" therefore
    // records into "gear.mac".
    engine_startup.macro_folder = p.parent_path().string();
    name = p.stem().string().substr(0, 32);
    chosen = true;
  } else {
    for (;;) {
      std::array<char, 100> typed;
      typed.fill(' ');
      Prompt36 question("Key In Macro File Name");
      ig05a(question, static_cast<std::int32_t>(typed.size()), std::span<char>(typed));
      const std::int32_t n = std::clamp<std::int32_t>(CMDSTA.reply, 0, static_cast<std::int32_t>(typed.size()));
      if (CMDSTA.key_status == 0 || n == 0) {
        ig08(CLEAR_MESSAGE_LINE);
        return 0;
      }
      // A name of up to 28 characters is taken; a longer one brings the message and the question
      // again, unless the wait after the message ended with a status of 0 or less.
      if (static_cast<std::size_t>(n) <= RECORDED_NAME_MOST) {
        name.assign(typed.data(), static_cast<std::size_t>(n));
        break;
      }
      show_message_record("ERROR - Invalid Character Range");
      if (CMDSTA.key_status <= 0) {
        ig08(CLEAR_MESSAGE_LINE);
        return 0;
      }
    }
  }
  name = cleaned_name(name);
  // A recording still open ends here, before the overwrite question, so it stays ended even when
  // the user then refuses.
  if (units::is_open(RECORD_UNIT)) (void)units::close_unit(RECORD_UNIT);
  const fs::path path = macro_file(name);
  // An existing macro is replaced only as the overwrite setting allows.
  if (!overwrite_allowed(path.string(), chosen)) {
    ig08(CLEAR_MESSAGE_LINE);
    return 0;
  }
  units::OpenSpec spec;
  spec.file = path.string();
  // Replace empties an existing file as it opens, so the overwrite check has to come before this
  // point.
  spec.status = units::Status::Replace;
  if (units::open_unit(RECORD_UNIT, spec) != 0) {
    show_message_record("File Cannot Be Opened");
    ig08(CLEAR_MESSAGE_LINE);
    return 0;
  }
  // Keeps the first key of this macro from being written as if it followed the last key of an
  // earlier one.
  last_recorded_code = 0;
  ig08(CLEAR_MESSAGE_LINE);
  return 1;
}

bool load_macro_lines(const std::vector<std::string>& lines) { return copy_into_run_copy(lines); }

// The name comes from the argument, the list or the open chooser. With choosers in use the chooser
// is shown even when a name was given.
bool load_macro(std::string_view given) {
  std::string name(given.substr(0, LOADED_NAME_MOST));
  fs::path path;
  const bool from_list = given.empty() && !choosers_used();
  if (choosers_used()) {
    std::string chosen;
    if (!choose_in_macro_folder(false, chosen)) return false;
    path = chosen;
    engine_startup.macro_folder = path.parent_path().string();
  }
  for (;;) {
    if (from_list) {
      // The folder is scanned again on each round, so a retry after a failed load shows the files
      // as they are now.
      name = choose_from_list(macro_file_names());
      if (name.empty()) return false;
    }
    if (!choosers_used()) path = macro_file(cleaned_name(name));
    std::vector<std::string> lines;
    if (read_macro_file(path, lines)) return copy_into_run_copy(lines);
    show_message_record("File Cannot Be Opened");
    // Only the list route can ask again, and only if the wait after the message did not end with
    // status 0. A given name or chooser path fails at once, since a retry would use the same file.
    if (!from_list || CMDSTA.key_status != 0) return false;
  }
}

// ---- Indicator ----

void show_macro_state(std::int32_t state) {
  // Placed by shares of the screen size, so it follows the display: a width of 1280 gives x =
  // 1000. show_trace uses the same shares for its lines.
  const std::int32_t at[2] = {static_cast<std::int32_t>(static_cast<float>(VIEWST.screen_max[0]) * 0.78125f),
                              static_cast<std::int32_t>(static_cast<float>(VIEWST.screen_max[1]) * 0.9444444f)};
  switch (state) {
    case 3:
      bell();
      draw_rubber_box(0, 0, 0, 0, 0, 0);
      {
        Prompt36 none("No Macro Loaded");
        ig01(MESSAGE_AREA, none);
      }
      return;
    case 1:
    case 2:
    case 4:
      // The console has no graphics area to show it in.
      if (ICNTL.no_display == 1) return;
      // Above depth 1 the indicator goes through gru8b; otherwise blanks are written over it. The
      // two texts and the blanks are 15 characters each, matching the count passed, so a changed
      // text must keep that length.
      if (state == 4 && ICNTL.display_depth > 1) {
        gru8b(2);
        return;
      }
      gru02(15, state == 1 ? "Recording Macro" : state == 2 ? "Executing Macro" : "               ", at, 4);
      return;
    default: return;
  }
}

// ---- Macro folder ----

void set_macro_directory() {
  if (choosers_used()) return;
  std::string folder;
  // In step 2 the name has already been supplied: it lies in CONWRK.int_params from the third
  // integer on, four characters to an integer, with its length in CMDSTA.reply. The clamp keeps
  // the read inside the array.
  if (CMDSTA.step == 2) {
    const std::int32_t n =
        std::clamp<std::int32_t>(CMDSTA.reply, 0, static_cast<std::int32_t>(4 * (std::size(CONWRK.int_params) - 2)));
    folder.assign(reinterpret_cast<const char*>(&CONWRK.int_params[2]), static_cast<std::size_t>(n));
    if (SYSMOD.list_kind == FOLDER_LIST_CODE) SYSMOD.list_kind = -FOLDER_LIST_CODE;
  } else {
    for (;;) {
      CMDSTA.step = 1;
      std::array<char, 97> typed;
      typed.fill(' ');
      repntm();
      const bool panel = SYSMOD.list_kind == -FOLDER_LIST_CODE;
      // The list code is positive just while the key-in is open. It is made negative again before
      // the status is tested, so giving up restores it too.
      if (panel) SYSMOD.list_kind = FOLDER_LIST_CODE;
      Prompt36 question("Key In Macro Directory");
      ig05a(question, static_cast<std::int32_t>(typed.size()), std::span<char>(typed));
      if (panel) SYSMOD.list_kind = -FOLDER_LIST_CODE;
      if (CMDSTA.key_status == 0) return;
      const std::int32_t n = std::clamp<std::int32_t>(CMDSTA.reply, 0, static_cast<std::int32_t>(typed.size()));
      // An empty answer with a positive status shows the folder listing and asks again. With a
      // negative status it goes on to the check below and is reported as invalid.
      if (n > 0 || CMDSTA.key_status <= 0) {
        folder.assign(typed.data(), static_cast<std::size_t>(n));
        break;
      }
      std::int32_t kind = FOLDER_LISTING_KIND;
      list_files_of_kind(kind);
    }
  }
  folder.erase(folder.find_last_not_of(' ') + 1);
  // A relative name is taken from the current macro folder.
  std::error_code ec;
  const fs::path target = fs::path(folder).is_absolute() ? fs::path(folder) : macro_folder_path() / folder;
  // canonical needs the folder to exist and removes links and "..", so the stored path keeps its
  // meaning when the current folder changes later.
  const fs::path absolute = fs::canonical(target, ec);
  // The empty name needs its own test: joined to the macro folder it would give that folder itself
  // and pass as valid.
  if (folder.empty() || ec || !fs::is_directory(absolute, ec)) {
    show_message_record("Invalid Directory");
    // The lines below count on this call leaving the command, since nothing after it tells a
    // refused folder from a good one.
    transfer_to_link(LINK_OPERATIONS_MENU);
  }
  // Kept whole: a folder cut to a field's length is another folder.
  engine_startup.macro_folder = absolute.string();
  CMDSTA.reply = static_cast<std::int32_t>(engine_startup.macro_folder.size());
}
