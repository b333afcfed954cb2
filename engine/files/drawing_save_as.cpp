// Link 28, the drawing-file operations behind the operations menu's file
// items: save as, delete, release, folders and the IGES hand-over. A step
// machine on CMDSTA.step; every road ends by a transfer.
//
//   rules        names, vendor codes, companion files
//   save as      steps 4, 5, 13, 14, 18
//   delete       steps 6, 7, 11
//   release      steps 8-10
//   folders      steps 15, 16
//   IGES         steps 2, 3, 12, 19, 20
//   entry        dispatch and end
#include "engine/files/drawing_save_as.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/byte_files.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/return_to_menu.h"
#include "engine/exec/session_submenu.h"
#include "engine/files/drawing_front_end.h"
#include "engine/files/drawing_management.h"
#include "engine/files/drawing_names.h"
#include "engine/files/file_kind_listings.h"
#include "engine/files/operations_menu.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/text_keyin.h"
#include "engine/store/drawing_identity.h"
#include "engine/store/drawing_save.h"
#include "engine/store/drawing_words.h"
#include "engine/store/file_utilities.h"
#include "engine/store/saved_state.h"
#include "engine/views/block_viewst.h"
#include "engine/window/drawing_choosers.h"
#include "engine/window/main_window.h"
#include "engine/window/output_option_dialogs.h"
#include "engine/window/translator_dialogs.h"
#include "engine/window/window_services.h"
#include "platform/units/units.h"

SaveAsWords save_as_words;
IgesHandover iges_handover;

// ---- rules ----------------------------------------------------------------------------

std::int32_t iges_vendor_code(std::int32_t option) {
  constexpr std::int32_t CADNETIX = 12;
  constexpr std::int32_t CADAM = 5;
  return option == CADNETIX ? CADAM : option - 1;
}

std::string iges_file_name(std::string_view typed) {
  const bool has_ending = typed.size() >= 5 && (typed.ends_with(".igs") || typed.ends_with(".IGS"));
  return has_ending ? std::string(typed) : std::string(typed) + ".igs";
}

std::string iges_parameter_file(std::string_view iges_name, std::int32_t file_name_style) {
  const std::string_view stem = iges_name.substr(0, iges_name.size() - std::min<std::size_t>(4, iges_name.size()));
  return std::string(stem) + (file_name_style == 0 ? ".igs.ptc" : ".ptc");
}

std::string iges_entity_file(std::string_view iges_name) {
  const std::string_view stem = iges_name.substr(0, iges_name.size() - std::min<std::size_t>(4, iges_name.size()));
  return std::string(stem) + ".igs.pes";
}

std::optional<std::string> identity_replace(std::string_view name, std::string_view found, std::string_view with) {
  if (found.empty()) return std::nullopt;
  const std::size_t at = name.find(found);
  if (at == std::string_view::npos) return std::nullopt;
  std::string out(name.substr(0, at));
  out += with;
  out += name.substr(at + found.size());
  out.resize(std::min<std::size_t>(out.size(), IDENTITY_CHARS));
  return out;
}

std::optional<std::string> identity_delete(std::string_view name, std::string_view found) {
  return identity_replace(name, found, {});
}

std::optional<std::string> identity_insert(std::string_view name, std::string_view before, std::string_view text) {
  const std::size_t at = before.empty() ? 0 : name.find(before);
  if (at == std::string_view::npos) return std::nullopt;
  std::string out(name.substr(0, at));
  out += text;
  out += name.substr(at);
  out.resize(std::min<std::size_t>(out.size(), IDENTITY_CHARS));
  return out;
}

std::string identity_for_save_as(std::string_view name28, std::int32_t sheet) {
  std::string id(name28.substr(0, std::min<std::size_t>(name28.size(), 28)));
  id.resize(28, ' ');
  std::string digits = std::to_string(sheet);
  digits.resize(4, ' ');
  return id + digits;
}

bool save_as_name_refused(std::string_view name28) {
  const std::string_view name = trimmed_field(name28);
  return name == "LIST" || name == "list";
}

std::string shown_folder(std::string_view folder, std::size_t line) {
  std::string shown(folder);
  if (shown.size() > line && shown.size() >= 34) shown.replace(31, 3, "...");
  return shown;
}

namespace {

constexpr std::int32_t NAME_CHARS = DRAWING_NAME_CHARS;
constexpr std::int32_t IGES_ANSWER_CHARS = 93;
constexpr std::int32_t IGES_NAME_LIMIT = 92;
constexpr std::int32_t RELEASED = 7;
constexpr std::int32_t IGES_UNIT = 12;
constexpr std::int32_t PARAMETER_UNIT = 8;
constexpr std::int32_t ENTITY_UNIT = 9;
constexpr std::int32_t VENDOR_WITH_COMPANIONS = 9;
constexpr std::int32_t NAME_QUESTION_OPTION = 73;  // 'I'
constexpr std::size_t MESSAGE_LINE_CHARS = 35;

void show_message(std::string_view text) {
  Prompt36 record(text);
  ig01(MESSAGE_AREA, record);
}
bool answered_yes() { return CMDSTA.key_status < 0 && CMDSTA.reply == 1; }

// Asks a typed text of at most `most` characters; the typed text, and false
// after back.
bool ask_text(std::string_view question, std::int32_t most, std::string& typed) {
  Prompt36 q(question);
  std::string buffer(static_cast<std::size_t>(std::max(most, 1)) + 4, ' ');
  ig05a(q, most, std::span<char>(buffer.data(), buffer.size()));
  typed = buffer.substr(0, static_cast<std::size_t>(std::clamp(CMDSTA.reply, 0, most)));
  return CMDSTA.key_status != 0;
}

// Menu of key (a, b, c, d) with its built-in texts; the chosen option, 0
// after back, -1 after done.
std::int32_t ask_menu(std::int32_t a, std::int32_t b, std::int32_t c, Prompt36& title, OptionList<400>& options) {
  ask_menu_with_file(a, b, c, 0, title, options);
  if (CMDSTA.key_status == 0) return 0;
  if (CMDSTA.key_status > 0) return -1;
  return CMDSTA.reply;
}

// The end of the command (step 28).
[[noreturn]] void end_command() {
  CMDSTA.step = 1;
  (void)units::close_unit(IGES_UNIT);  // a unit not open is no error
  iges_handover.unit = 0;
  transfer_to_link(LINK_OPERATIONS_MENU);
}

bool short_names_volume() { return check_short_name_volume(".") == 2; }

// Makes `folder` current; 0 when it is. The open drawing keeps its own
// folder: a drawing named without one is first given the folder it lies in,
// or its next save would file it in the new folder, not over its own file.
std::int32_t change_current_folder(std::string_view folder) {
  if (drawing_words.drawing_folder_length == 0 && !drawing_has_no_name()) {
    std::array<char, 256> here{};
    std::int32_t length = 0;
    get_current_directory(here, length);
    std::string own(here.data(), static_cast<std::size_t>(std::clamp(length, 0, 256)));
    if (!own.empty() && own.back() != '/') own += '/';
    if (!own.empty() && own.size() <= sizeof drawing_words.drawing_folder) {
      std::fill(std::begin(drawing_words.drawing_folder), std::end(drawing_words.drawing_folder), ' ');
      std::copy(own.begin(), own.end(), drawing_words.drawing_folder);
      drawing_words.drawing_folder_length = static_cast<std::int32_t>(own.size());
    }
  }
  return set_current_directory(folder);
}

// ---- save as ----------------------------------------------------------------------------

// The sheet of the save as (step 5); false after back.
bool ask_save_as_sheet() {
  const SheetAnswer got = ask_sheet_number(1, {});
  if (!got.answered) return false;
  save_as_words.new_sheet = got.sheet;
  return true;
}

// Step 14: the folder question; true once a folder is current.
bool save_as_folder_question() {
  for (;;) {
    std::array<char, 256> buffer{};
    std::int32_t length = 0;
    get_current_directory(buffer, length);
    show_message(shown_folder(std::string_view(buffer.data(), static_cast<std::size_t>(std::clamp(length, 0, 256))),
                              MESSAGE_LINE_CHARS));
    if (SYSMOD.list_kind == -103) SYSMOD.list_kind = 103;
    std::string folder;
    const bool answered = ask_text("Key In Directory Name", FOLDER_ANSWER_CHARS, folder);
    if (SYSMOD.list_kind == 103) SYSMOD.list_kind = -103;
    if (!answered) return false;
    if (folder.empty()) {
      std::int32_t kind = 47;
      list_files_of_kind(kind);
      continue;
    }
    if (change_current_folder(folder) == 0) return true;
    show_message_and_wait("Invalid Directory");
    return false;
  }
}

// Step 13: where the renamed drawing goes; false after back (to the sheet).
bool save_as_folder_menu() {
  static Prompt36 title("Directory For Renamed Drawing");
  static OptionList<400> options(3, "Current Directory*List Directories*Change Directory*");
  for (;;) {
    const std::int32_t choice = ask_menu(6, 1, 1, title, options);
    if (choice == 0) return false;
    if (choice == -1 || choice == 1) return true;
    if (choice == 2) {
      std::int32_t kind = 47;
      list_files_of_kind(kind);
    }
    if (save_as_folder_question()) return true;
  }
}

void take_new_name();

// Item 8 of the save as: the drawing is filed under the new name. A failed
// save leaves the drawing as it was: its names, its file name, its released
// mark and its changed mark.
[[noreturn]] void file_under_new_name() {
  struct Previous {
    char name[NAME_CHARS];
    std::int32_t sheet;
    char folder[256];
    std::int32_t folder_length;
    char file_name[DRAWING_FILE_NAME_CHARS];
    Prompt36 record;
    std::int32_t released;
    std::int32_t modified;
  } before{};
  std::memcpy(before.name, VIEWST.drawing_name, NAME_CHARS);
  before.sheet = VIEWST.sheet_number;
  std::memcpy(before.folder, drawing_words.drawing_folder, sizeof before.folder);
  before.folder_length = drawing_words.drawing_folder_length;
  std::memcpy(before.file_name, DRAWING_FILE_NAME, sizeof before.file_name);
  before.record = DRAWING_NAME_RECORD;
  before.released = CMDSTA.drawing_released;
  before.modified = SYSMOD.drawing_modified;
  const DrawingIdentity identity_before = drawing_identity;

  take_new_name();
  CMDSTA.drawing_released = 0;
  // The new file may be written, and holds the word as every saved drawing does.
  const std::int32_t read_only_before = CMDSTA.read_only_drawing;
  CMDSTA.read_only_drawing = 0;
  std::int32_t status = 0;
  pfm01(status);
  if (status == SAVE_DONE) {
    ICNTL.drawing_read_only = 0;
    end_command();
  }
  CMDSTA.read_only_drawing = read_only_before;
  std::memcpy(VIEWST.drawing_name, before.name, NAME_CHARS);
  VIEWST.sheet_number = before.sheet;
  std::memcpy(drawing_words.drawing_folder, before.folder, sizeof before.folder);
  drawing_words.drawing_folder_length = before.folder_length;
  std::memcpy(DRAWING_FILE_NAME, before.file_name, sizeof before.file_name);
  DRAWING_NAME_RECORD = before.record;
  CMDSTA.drawing_released = before.released;
  SYSMOD.drawing_modified = before.modified;
  drawing_identity = identity_before;
  if (ICNTL.no_display != 1) set_title_drawing_name(drawing_file_name_text());
  show_message("Cannot Save Drawing");
  end_command();
}

// The save-as words become the open drawing's names: folder part, name and
// sheet, its file name, its name record and the window title.
void take_new_name() {
  const std::string typed(trimmed_field(std::string_view(save_as_words.new_name, NAME_CHARS)));
  const std::size_t slash = typed.rfind('/');
  const std::size_t folder_chars = slash == std::string::npos ? 0 : slash + 1;
  std::fill(std::begin(drawing_words.drawing_folder), std::end(drawing_words.drawing_folder), ' ');
  std::copy_n(typed.data(), folder_chars, drawing_words.drawing_folder);
  drawing_words.drawing_folder_length = static_cast<std::int32_t>(folder_chars);
  std::fill(std::begin(VIEWST.drawing_name), std::end(VIEWST.drawing_name), ' ');
  std::copy(typed.begin() + static_cast<std::ptrdiff_t>(folder_chars), typed.end(), VIEWST.drawing_name);
  VIEWST.sheet_number = save_as_words.new_sheet;

  const std::string file = drawing_file_name(typed.substr(0, folder_chars),
                                             std::string_view(VIEWST.drawing_name, NAME_CHARS), VIEWST.sheet_number);
  if (!store_drawing_file_name(file)) clear_drawing_file_name();  // too long for the field: left empty
  DRAWING_NAME_RECORD.set(ICNTL.long_drawing_names != 0 ? make_unique_drawing_name(file) : file);
  DRAWING_NAME_RECORD.count = std::min(DRAWING_NAME_RECORD.count, 34);
  if (ICNTL.long_drawing_names != 0) {
    // Drawings are found by the name and sheet their header carries.
    const std::string_view name(VIEWST.drawing_name, NAME_CHARS);
    set_drawing_identity_name(identity_for_save_as(name, VIEWST.sheet_number));
    drawing_identity.length = static_cast<std::int32_t>(trimmed_field(name).size());
    drawing_identity.mark = char_word("INIT");
  }
  if (ICNTL.no_display != 1) set_title_drawing_name(drawing_file_name_text());
}

// Item 7 of the save as: a drawing of the new name that exists already ends
// the command with nothing changed; otherwise the drawing is filed.
[[noreturn]] void file_unless_existing() {
  const std::string file =
      drawing_file_name("", std::string_view(save_as_words.new_name, NAME_CHARS), save_as_words.new_sheet);
  std::error_code error;
  if (std::filesystem::exists(file, error)) {
    show_message("New Drawing Already Exists");
    end_command();
  }
  file_under_new_name();
}

// Item 2 of the save as: the new name and sheet from the save-as chooser
// into the save-as words; false after Cancel. The open drawing keeps its
// names until the filing takes the new ones.
bool chosen_save_as_name() {
  Hint56 hint("Enter a new name or overwrite an existing drawing");
  ig01(HINT_AREA, hint);
  char kept_name[NAME_CHARS];
  std::memcpy(kept_name, VIEWST.drawing_name, NAME_CHARS);
  const std::int32_t kept_sheet = VIEWST.sheet_number;
  for (;;) {
    const std::int32_t length = choose_drawing_save_as();
    std::memcpy(save_as_words.new_name, VIEWST.drawing_name, NAME_CHARS);
    save_as_words.new_sheet = VIEWST.sheet_number;
    std::memcpy(VIEWST.drawing_name, kept_name, NAME_CHARS);
    VIEWST.sheet_number = kept_sheet;
    if (length == 0) return false;
    if (length <= NAME_CHARS) return true;
    const Prompt36 lines[2] = {Prompt36("Drawing Name Entered Is Too/"), Prompt36("Long.  Press OK To Continue.")};
    show_message_wait_key(std::span<const Prompt36>(lines, 2));
  }
}

// The name of a drawing that has none, keyed as a new drawing's is: the
// new name and sheet 0 into the save-as words; false after back or an empty
// answer. A name that is refused or names a drawing file that exists is
// asked again, so that no other drawing is written over.
bool keyed_save_as_name() {
  const std::int32_t most = ICNTL.long_drawing_names == 0 && short_names_volume() ? 8 : NAME_CHARS;
  for (;;) {
    std::string name;
    if (!ask_text("Key In Drawing Name", most, name) || trimmed_field(name).empty()) return false;
    std::fill(std::begin(save_as_words.new_name), std::end(save_as_words.new_name), ' ');
    const std::size_t n = std::min(name.size(), static_cast<std::size_t>(NAME_CHARS));
    std::copy_n(name.begin(), n, save_as_words.new_name);
    std::int32_t count = static_cast<std::int32_t>(n);
    (void)replace_control_chars(save_as_words.new_name, count);
    save_as_words.new_sheet = 0;
    const std::string_view typed(save_as_words.new_name, NAME_CHARS);
    if (save_as_name_refused(typed)) {
      show_message("Name LIST Is Not Allowed");
      continue;
    }
    std::error_code error;
    if (std::filesystem::exists(drawing_file_name("", typed, 0), error)) {
      show_message("New Drawing Already Exists");
      continue;
    }
    return true;
  }
}

// Steps 4, 5, 13, 14: the save as, chosen or keyed.
[[noreturn]] void save_as() {
  if (names_from_choosers()) {
    std::fill(std::begin(save_as_words.new_name), std::end(save_as_words.new_name), '\0');
    CMDSTA.option_word = NAME_QUESTION_OPTION;
    if (!chosen_save_as_name()) end_command();
    file_under_new_name();
  }
  for (;;) {
    std::fill(std::begin(save_as_words.new_name), std::end(save_as_words.new_name), ' ');
    CMDSTA.option_word = NAME_QUESTION_OPTION;
    if (save_as_words.name_too_long == 1) show_message("Name With Sh No. Too Long");
    const bool short_volume = short_names_volume();
    const std::int32_t most = ICNTL.long_drawing_names == 0 && short_volume ? 8 : NAME_CHARS;
    std::string name;
    if (!ask_text("Key In Drawing Name", most, name) || name.empty()) end_command();
    std::copy(name.begin(), name.end(), save_as_words.new_name);
    std::int32_t count = static_cast<std::int32_t>(name.size());
    (void)replace_control_chars(save_as_words.new_name, count);
    if (save_as_name_refused(std::string_view(save_as_words.new_name, NAME_CHARS))) {
      show_message("Name LIST Is Not Allowed");
      continue;
    }
    save_as_words.name_too_long = 0;
    for (;;) {
      if (!ask_save_as_sheet()) break;
      const std::int32_t length =
          static_cast<std::int32_t>(trimmed_field(std::string_view(save_as_words.new_name, NAME_CHARS)).size());
      if (save_as_words.new_sheet > 0 && ICNTL.long_drawing_names == 0 && short_volume &&
          length + 1 + sheet_digits(save_as_words.new_sheet) > 8) {
        save_as_words.name_too_long = 1;
        break;
      }
      if (!save_as_folder_menu()) continue;
      file_unless_existing();
    }
  }
}

// ---- identification name ---------------------------------------------------------------

// A text typed at a question of the editor; nothing after back.
std::optional<std::string> ask_identity_text(std::string_view question, std::int32_t most) {
  std::string typed;
  if (!ask_text(question, std::clamp(most, 0, IDENTITY_CHARS), typed)) return std::nullopt;
  return typed;
}

void set_identity(const std::string& name) {
  set_drawing_identity_name(name);
  SYSMOD.drawing_modified = 1;  // the words are saved with the drawing
}

// Step 22.
void replace_identity_line() {
  if (ICNTL.dialog_mode == 1) {
    // The dialog keeps at most 40 characters; the identity its own length.
    std::string name(drawing_identity_name());
    char text[INTERNAL_DRAWING_ID_MOST] = {};
    std::int32_t length = static_cast<std::int32_t>(std::min(name.size(), sizeof text));
    std::copy(name.begin(), name.begin() + length, text);
    ask_internal_drawing_id(length, text);
    const std::string typed(text, static_cast<std::size_t>(std::clamp<std::int32_t>(length, 0, sizeof text)));
    if (!typed.empty() && typed != name) set_identity(typed.substr(0, static_cast<std::size_t>(IDENTITY_CHARS)));
    return;
  }
  const char* question = drawing_identity.length == 0 ? "Key In Internal Drawing ID" : "Key In New Internal Drawing ID";
  const std::optional<std::string> typed = ask_identity_text(question, IDENTITY_CHARS);
  if (typed && !typed->empty()) set_identity(*typed);
}

// Steps 23 and 24.
void replace_identity_string() {
  for (;;) {
    const std::optional<std::string> found = ask_identity_text("Key In Text To Be Replaced", IDENTITY_CHARS);
    if (!found || found->empty()) return;
    const std::string name(drawing_identity_name());
    if (name.find(*found) == std::string::npos) {
      show_message("No Matching String");
      continue;
    }
    const auto room = IDENTITY_CHARS - drawing_identity.length + static_cast<std::int32_t>(found->size());
    const std::optional<std::string> with = ask_identity_text("Key In New Text", room);
    if (!with) continue;
    if (const auto edited = identity_replace(name, *found, *with)) set_identity(*edited);
    return;
  }
}

// Step 25. A text not in the name asks again.
void delete_identity_string() {
  for (;;) {
    const std::optional<std::string> found = ask_identity_text("Key In Text To Be Deleted", IDENTITY_CHARS);
    if (!found || found->empty()) return;
    if (const auto edited = identity_delete(drawing_identity_name(), *found)) {
      set_identity(*edited);
      return;
    }
    show_message("No Matching String");
  }
}

// Steps 26 and 27. A text not in the name asks again.
void insert_identity_string() {
  for (;;) {
    const std::optional<std::string> before = ask_identity_text("Key In Preceeding Text", IDENTITY_CHARS);
    if (!before) return;
    const std::string name(drawing_identity_name());
    if (!before->empty() && name.find(*before) == std::string::npos) {
      show_message("No Matching String");
      continue;
    }
    const std::optional<std::string> text =
        ask_identity_text("Key In Text To Insert", IDENTITY_CHARS - drawing_identity.length);
    if (!text) continue;
    if (const auto edited = identity_insert(name, *before, *text)) set_identity(*edited);
    return;
  }
}

// Item 11, steps 17 and 21: the identification words made when the drawing
// has none, then the editing menu until it is left.
[[noreturn]] void edit_identification_name() {
  if (drawing_identity.mark != char_word("INIT") && drawing_identity.mark != char_word("TINI")) {
    drawing_identity.mark = char_word("INIT");
    set_drawing_identity_name("");
    SYSMOD.drawing_modified = 1;
  }
  ICNTL.help_context = HELP_IDENTIFICATION_NAME;
  static Prompt36 title("Internal ID Edit Option");
  static OptionList<400> options(4, "Replace Line*Replace String*Delete String*Insert String*");
  for (;;) {
    show_message(drawing_identity_name());
    switch (ask_menu(6, 1, 2, title, options)) {
      case 1: replace_identity_line(); break;
      case 2: replace_identity_string(); break;
      case 3: delete_identity_string(); break;
      case 4: insert_identity_string(); break;
      default: end_command();
    }
  }
}

// ---- delete -------------------------------------------------------------------------------

[[noreturn]] void delete_drawing() {
  for (;;) {
    std::fill(std::begin(CONWRK.name_field), std::end(CONWRK.name_field), '\0');
    CMDSTA.option_word = NAME_QUESTION_OPTION;
    const std::int32_t kind = SYSMOD.list_kind;
    if (kind == 3 || kind == 5) SYSMOD.list_kind = kind + 1;
    if (ICNTL.file_choosers == 1 && ICNTL.no_display != 1) {
      // Started with -w: the delete chooser names the drawing and its sheet.
      static char chosen_file[DRAWING_CHOOSER_FIELD];
      const bool chosen = choose_drawing_to_delete(chosen_file) != 0;
      if (SYSMOD.list_kind == 4 || SYSMOD.list_kind == 6) SYSMOD.list_kind -= 1;
      if (!chosen) end_command();
      repntm();
      show_message(drawing_and_sheet_line(std::string_view(CONWRK.name_field, NAME_CHARS), CONWRK.name_sheet));
      CMDSTA.step = 1;
      transfer_to_link(LINK_DELETE_DRAWING);
    }
    std::string name;
    const bool answered = ask_text("Key In Drawing Name", NAME_CHARS, name);
    const auto restore_kind = [] {
      if (SYSMOD.list_kind == 4 || SYSMOD.list_kind == 6) SYSMOD.list_kind -= 1;
    };
    if (!answered || name.empty()) {
      restore_kind();
      end_command();
    }
    std::fill(std::begin(CONWRK.name_field), std::end(CONWRK.name_field), ' ');
    std::copy(name.begin(), name.end(), CONWRK.name_field);
    std::int32_t values[1] = {1};
    key_in_numbered_form(SHEET_FORM, FORM_MODE_LONG, values, nullptr, values, nullptr);
    restore_kind();
    if (CMDSTA.key_status == 0) continue;
    CONWRK.name_sheet = std::clamp(values[0], 0, MAX_SHEET);
    show_message(drawing_and_sheet_line(std::string_view(CONWRK.name_field, NAME_CHARS), CONWRK.name_sheet));
    CMDSTA.step = 1;
    transfer_to_link(LINK_DELETE_DRAWING);
  }
}

// ---- release -------------------------------------------------------------------------------

[[noreturn]] void release_drawing() {
  if (CMDSTA.drawing_released != 0) {
    show_message_and_wait("Already Released");
    end_command();
  }
  // Releasing files the drawing: one opened read-only keeps its file.
  if (ICNTL.drawing_read_only == 1) {
    show_read_only_notice();
    end_command();
  }
  if (ICNTL.dialog_mode == 1) {
    Hint56 hint("Choose whether to freeze the drawing as final");
    ig01(HINT_AREA, hint);
  }
  Prompt36 q("Release The Drawing?");
  ig04(q);
  if (!answered_yes()) end_command();
  // A drawing without a name is named first.
  if (drawing_has_no_name() && !name_unnamed_drawing()) end_command();
  CMDSTA.drawing_released = RELEASED;
  std::int32_t status = 0;
  pfm01(status);
  if (status != SAVE_DONE) {
    CMDSTA.drawing_released = 0;  // not filed: not released
    show_message("Cannot Save Drawing");
  }
  end_command();
}

// ---- folders --------------------------------------------------------------------------------

[[noreturn]] void change_folder_question() {
  ICNTL.help_context = HELP_CHANGE_FOLDER;
  // Started with -w, a folder asked for directly is chosen in the browser.
  if (ICNTL.file_choosers == 1 && ICNTL.no_display != 1 && save_as_words.folder_asked_directly == 1) {
    std::string folder;
    if (browse_for_directory(folder) == 0) end_command();
    if (change_current_folder(folder) != 0) show_message_and_wait("Invalid Directory");
    end_command();
  }
  for (;;) {
    if (SYSMOD.list_kind == -101) SYSMOD.list_kind = 101;
    std::string folder;
    const bool answered = ask_text("Key In Directory Name", FOLDER_ANSWER_CHARS, folder);
    if (SYSMOD.list_kind == 101) SYSMOD.list_kind = -101;
    if (!answered) end_command();
    if (folder.empty()) {
      std::int32_t kind = 46;
      list_files_of_kind(kind);
      continue;
    }
    if (change_current_folder(folder) == 0) end_command();
    show_message_and_wait("Invalid Directory");
  }
}

// ---- IGES ------------------------------------------------------------------------------------

[[noreturn]] void iges_vendor_step();

// Opens the IGES file and hands over; false when the name is to be asked again.
bool open_iges_file(const std::string& name) {
  iges_handover.file_name = name;
  if (save_as_words.iges_direction == 1) {
    std::error_code error;
    if (std::filesystem::exists(name, error)) {
      if (ICNTL.output_overwrite == 0) {
        Prompt36 q("File Exists, Overwrite?");
        ig04(q);
        if (!answered_yes()) return false;
      } else if (ICNTL.output_overwrite == 2) {
        show_message_and_wait("File Exists, Overwrite Not Allowed");
        return false;
      }
      std::filesystem::remove(name, error);
    }
    units::OpenSpec spec;
    spec.file = name;
    spec.status = units::Status::Unknown;
    if (units::open_unit(IGES_UNIT, spec) != 0) {
      show_message_and_wait("File Cannot Be Opened");
      if (CMDSTA.key_status == 0) return false;
      end_command();
    }
    iges_handover.unit = IGES_UNIT;
    CMDSTA.step = 1;
    transfer_to_link(LINK_IGES_WRITE);
  }
  // An IGES file is only read: it is opened read-only.
  std::int32_t descriptor = -1;
  std::int32_t status = 0;
  open_binary_file_read(name, descriptor, status);
  if (status != 0) {
    show_message_and_wait("File Cannot Be Opened");
    if (CMDSTA.key_status == 0) return false;
    end_command();
  }
  iges_handover.input_stream = descriptor;
  if (SYSMOD.iges_vendor == VENDOR_WITH_COMPANIONS) {
    iges_handover.parameter_file = iges_parameter_file(name, ICNTL.file_name_style);
    iges_handover.entity_file = iges_entity_file(name);
    units::OpenSpec parameters;
    parameters.file = iges_handover.parameter_file;
    parameters.status = units::Status::Replace;
    (void)units::open_unit(PARAMETER_UNIT, parameters);  // the translator reports a unit it cannot write
    iges_handover.entity_file_state = 1;
    std::error_code error;
    if (iges_handover.entity_file != iges_handover.parameter_file &&
        std::filesystem::exists(iges_handover.entity_file, error)) {
      units::OpenSpec entities;
      entities.file = iges_handover.entity_file;
      entities.status = units::Status::Old;
      entities.read_only = true;
      iges_handover.entity_file_state = units::open_unit(ENTITY_UNIT, entities) == 0 ? 1 : 0;
    }
  }
  iges_handover.unit = IGES_UNIT;
  CMDSTA.step = 1;
  transfer_to_link(LINK_IGES_READ);
}

// Step 19 (and 12 with a picked name): the IGES file name.
[[noreturn]] void iges_name_step(std::string picked, bool have_pick) {
  for (;;) {
    std::string name = picked;
    if (!have_pick) {
      if (SYSMOD.list_kind == -21) SYSMOD.list_kind = 21;
      show_message("IGES Interface");
      const bool create = save_as_words.iges_direction == 1;
      if (create) ig01(MESSAGE_AREA, DRAWING_NAME_RECORD);
      const bool answered =
          ask_text(create ? "Press ENTER Or Enter New File Name" : "Key In File Name", IGES_ANSWER_CHARS, name);
      if (SYSMOD.list_kind == 21) SYSMOD.list_kind = -21;
      if (!answered) iges_vendor_step();
      if (name.empty()) {
        if (!create) {
          std::int32_t kind = 7;
          list_files_of_kind(kind);
          continue;
        }
        name = std::string(DRAWING_NAME_RECORD.view());
      }
    }
    have_pick = false;
    if (name.empty()) end_command();
    if (static_cast<std::int32_t>(name.size()) > IGES_NAME_LIMIT) {
      show_message_and_wait("ERROR - Invalid Character Range");
      if (CMDSTA.key_status == 0) continue;
      end_command();
    }
    std::int32_t count = static_cast<std::int32_t>(name.size());
    (void)replace_control_chars(name, count);
    if (!open_iges_file(iges_file_name(name))) continue;
  }
}

constexpr std::string_view IGES_VENDORS =
    "Standard*CV Cadds4X*Autotrol*UniGraphics*Calma*Cadam*Intergraph*AutoCad*Gerber*Pro/Engineer*Tarvo*Cadnetix*Adra*"
    "Catia*";
constexpr std::int32_t IGES_VENDOR_COUNT = 14;

// Step 3 in dialog mode: the "IGES Output" or "IGES Input" dialog chooses
// the file and the vendor (and, for a read, the unit conversion and the
// duplicate check); its result goes to CMDSTA.gui_item.
[[noreturn]] void iges_dialog_step() {
  for (;;) {
    std::string name;
    const bool create = save_as_words.iges_direction == 1;
    const std::int32_t result = create ? run_iges_output_dialog(name, IGES_VENDOR_COUNT, IGES_VENDORS)
                                       : run_iges_input_dialog(name, IGES_VENDOR_COUNT, IGES_VENDORS);
    if (result == 0 || name.empty()) end_command();
    CMDSTA.gui_item = result;
    if (!open_iges_file(name)) continue;
  }
}

// Step 3: the vendor code.
[[noreturn]] void iges_vendor_step() {
  if (ICNTL.dialog_mode == 1) iges_dialog_step();
  static Prompt36 title("Vendor Code");
  static OptionList<400> options(IGES_VENDOR_COUNT, IGES_VENDORS);
  const std::int32_t choice = ask_menu(7, 10, 1, title, options);
  if (choice == 0) {
    CMDSTA.step = 2;
    transfer_to_link(LINK_SAVE_AS);
  }
  if (choice < 0) end_command();
  SYSMOD.iges_vendor = iges_vendor_code(choice);
  iges_name_step({}, false);
}

// Step 2: the direction.
[[noreturn]] void iges_interface() {
  static Prompt36 title("IGES Interface");
  static OptionList<400> options(2, "Create*Read*");
  const std::int32_t choice = ask_menu(7, 10, 0, title, options);
  if (choice <= 0) end_command();
  save_as_words.iges_direction = choice;
  SYSMOD.iges_vendor = 0;
  iges_vendor_step();
}

// The picked name of a listing: CONWRK's name field, its length in the reply.
std::string picked_name() {
  const auto n = static_cast<std::size_t>(std::clamp<std::int32_t>(CMDSTA.reply, 0, NAME_CHARS));
  return std::string(CONWRK.name_field, n);
}

}  // namespace

bool names_from_choosers() { return ICNTL.no_display != 1 && (ICNTL.dialog_mode == 1 || ICNTL.file_choosers == 1); }

bool drawing_has_no_name() {
  return std::all_of(VIEWST.drawing_name, VIEWST.drawing_name + NAME_CHARS,
                     [](char c) { return c == '\0' || c == ' '; });
}

bool name_unnamed_drawing() {
  if (names_from_choosers() ? !chosen_save_as_name() : !keyed_save_as_name()) return false;
  take_new_name();
  return true;
}

void save_drawing_command() {
  std::int32_t step = CMDSTA.step;
  if (step < 1 || step > 28) step = 1;
  switch (step) {
    case 1: {
      save_as_words.name_too_long = 0;
      save_as_words.folder_asked_directly = 1;
      const std::int32_t item = CMDSTA.reply;
      switch (item) {
        case 1:
        case 6: save_as();
        case 2:
        case 3:
        case 7: end_command();
        case 4: delete_drawing();
        case 5: release_drawing();
        case 9: {
          ICNTL.help_context = HELP_LIST_FOLDERS;
          std::int32_t kind = 46;
          list_files_of_kind(kind);
          save_as_words.folder_asked_directly = 0;
          change_folder_question();
        }
        case 10: change_folder_question();
        case 11: edit_identification_name();
        default: iges_interface();
      }
    }
    case 2: iges_interface();
    case 3: iges_vendor_step();
    case 11: CMDSTA.step = 1; transfer_to_link(LINK_DELETE_DRAWING);
    case 12: SYSMOD.list_kind = -21; iges_name_step(picked_name(), true);
    case 16: {
      SYSMOD.list_kind = -101;
      if (change_current_folder(picked_name()) != 0) show_message_and_wait("Invalid Directory");
      end_command();
    }
    case 18: {
      SYSMOD.list_kind = -103;
      if (change_current_folder(picked_name()) == 0) file_unless_existing();
      show_message_and_wait("Invalid Directory");
      end_command();
    }
    default: end_command();
  }
}
