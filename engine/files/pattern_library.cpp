// The pattern libraries: folders ending in ".pns" under the patterns folder,
// the home folder or a folder the user names.
#include "engine/files/pattern_library.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/number_text.h"
#include "engine/files/file_kind_listings.h"
#include "engine/files/listing_screen.h"
#include "engine/files/pattern_format.h"
#include "engine/files/pattern_library_words.h"
#include "engine/files/pick_list.h"
#include "engine/modals/block_sysmod.h"
#include "engine/modals/property_records.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_record.h"
#include "engine/prompt/text_keyin.h"
#include "engine/store/entity_read.h"
#include "engine/store/file_utilities.h"
#include "engine/store/saved_state.h"
#include "engine/views/block_viewst.h"

namespace {

constexpr std::int32_t PRIVATE_LIBRARY = 8;
constexpr std::int32_t PUBLIC_LIBRARY = 9;

struct Category {
  const char* option;
  const char* folder;
  const char* title;
};
constexpr std::array<Category, 7> CATEGORIES{{
    {"Mechanical", "mechanical.pns", "Mechanical"},
    {"Electrical", "electrical.pns", "Electrical"},
    {"Civil", "civil.pns", "Civil"},
    {"Architecal", "architect.pns", "Architect"},
    {"Structural", "structural.pns", "Structural"},
    {"Instrument", "instrument.pns", "Instrument"},
    {"General", "general.pns", "General"},
}};

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return s;
}

}  // namespace

void show_pattern_line(std::string_view text) {
  Prompt36 record(text);
  ig01(MESSAGE_AREA, record);
}

std::string typed_pattern_name() {
  std::string name(CONWRK.pattern_name, sizeof CONWRK.pattern_name);
  return name.substr(0, name.find_last_not_of(' ') + 1);
}

std::string category_library_folder(std::int32_t selector) {
  if (selector < 1 || selector > 7) return {};
  return CATEGORIES[static_cast<std::size_t>(selector - 1)].folder;
}

std::string category_library_title(std::int32_t selector) {
  if (selector < 1 || selector > 7) return {};
  return CATEGORIES[static_cast<std::size_t>(selector - 1)].title;
}

std::string pattern_file_name(std::string_view typed) {
  std::string name(typed.substr(0, typed.find_last_not_of(' ') + 1));
  if (typed.find_last_not_of(' ') == std::string_view::npos) name.clear();
  if (name.size() > 4) {
    const std::string end = name.substr(name.size() - 4);
    if (end == ".pat" || end == ".PAT") name.resize(name.size() - 4);
  }
  return name + ".pat";
}

std::string current_pattern_folder() {
  const PatternLibraryWords& p = pattern_library_words;
  if (ICNTL.dialog_mode == 1 || ICNTL.file_choosers == 1) return p.chosen_pattern_folder;
  if (ICNTL.pattern_library == PRIVATE_LIBRARY) return engine_startup.home_folder + p.private_library_name + ".pns";
  return p.pattern_library_path.empty() ? p.private_library_path : p.pattern_library_path;
}

namespace {
std::string clipboard_pattern_file;
}  // namespace

void use_clipboard_pattern_file(const std::string& path) { clipboard_pattern_file = path; }

std::string pattern_file_path() {
  if (!clipboard_pattern_file.empty()) return clipboard_pattern_file;
  return current_pattern_folder() + "/" + pattern_file_name(typed_pattern_name());
}

bool pattern_file_exists() {
  std::error_code error;
  return std::filesystem::is_regular_file(pattern_file_path(), error);
}

std::vector<PatternListRow> scan_pattern_folder(const std::string& folder) {
  std::vector<PatternListRow> rows;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  if (error) return rows;
  for (const auto& entry : it) {
    const std::string file = entry.path().filename().string();
    if (file.size() <= 4 || file.substr(file.size() - 4) != ".pat" || file.size() > 36) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string block(PATTERN_BLOCK_BYTES, '\0');
    if (!in.read(block.data(), PATTERN_BLOCK_BYTES)) continue;
    const std::optional<PatternHeader> h = read_pattern_header(block);
    if (!h) continue;
    // The stream length is the file's word: one that the file cannot hold
    // marks a damaged file, left out like one without its marker.
    std::error_code size_error;
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(entry.path(), size_error));
    const std::int64_t words = h->stream_words;
    if (size_error || words < 0 || 4 * words > bytes - PATTERN_BLOCK_BYTES) continue;
    rows.push_back({file.substr(0, file.size() - 4), h->date, h->time, static_cast<std::int32_t>(4 * words)});
  }
  std::sort(rows.begin(), rows.end(), [](const PatternListRow& a, const PatternListRow& b) { return a.name < b.name; });
  return rows;
}

std::string pattern_list_line(const PatternListRow& row) {
  const std::array<std::int32_t, 2> packed{row.date, row.time};
  char when[21];
  std::fill(std::begin(when), std::end(when), ' ');
  dtbcd(packed, std::span<char>(when, 20));
  when[20] = '\0';
  // The whole name, however long, then the time, date and size.
  char line[128];
  std::snprintf(line, sizeof line, "  %-20s %-20s %10d", row.name.c_str(), when, row.bytes);
  std::string text(line);
  text.resize(std::max<std::size_t>(text.size(), 80), ' ');
  return text;
}

std::string pattern_list_title() {
  const PatternLibraryWords& p = pattern_library_words;
  std::string title = p.library_kind == 1 ? "Private " : p.library_kind == 2 ? "Public " : "";
  const std::string word = category_library_title(ICNTL.pattern_library);
  return title + (word.empty() ? p.private_library_name : word) + " Pattern List";
}

void list_pattern_library() {
  const std::string folder = current_pattern_folder();
  const std::vector<PatternListRow> rows = scan_pattern_folder(folder);
  const ListingScreen screen = begin_listing_screen();
  const std::int32_t h = screen.line_height;
  const std::int32_t centre = (screen.left + screen.right) / 2;
  const std::int32_t left = std::max(screen.left, centre - 33 * screen.char_width);
  std::int32_t y = screen.top - h;
  show_centred_text(screen, pattern_list_title(), centre, y);
  y -= h * 11 / 10;
  show_listing_text(listing_date_time_text(), left, y);
  y -= h * 11 / 10;
  show_listing_text("Directory:" + folder, left, y);
  y -= h * 11 / 10;
  show_listing_text("  Name                 Time      Date      Bytes of  Data   ", left, y);
  y -= h * 15 / 10;
  // Each row is a pick that answers the name question of the command.
  const std::int32_t first_row = y;
  start_pick_list(left, screen.top - first_row - 2 * h + screen.descent);
  for (const PatternListRow& row : rows) {
    if (!listing_on_console() && (y < screen.bottom + 15 || pick_cell_count() >= MOST_PICK_CELLS)) {
      Prompt36 question("Continue?");
      ig04(question);
      if (CMDSTA.key_status >= 0 || CMDSTA.reply != 1) break;
      erase_listing_area(screen, left, first_row + h);
      clear_pick_page();
      y = first_row;
    }
    show_listing_text(pattern_list_line(row), left, y);
    (void)add_pick_cell(row.name, 0);
    y -= h;
  }
  CMDSTA.step = 1;
}

namespace {

// The option (9 or 10) whose name question a listed library answers.
std::int32_t named_option = 9;

std::string library_folder_name(std::string_view typed) {
  std::string name(typed.substr(0, std::min<std::size_t>(typed.size(), 16)));
  std::int32_t length = static_cast<std::int32_t>(name.size());
  replace_control_chars(std::span<char>(name.data(), name.size()), length);
  name = name.substr(0, name.find_last_not_of(' ') + 1);
  return safe_file_component(name);
}

std::string library_path_of(std::int32_t option, const std::string& name) {
  const std::string base =
      option == 9 ? engine_startup.home_folder
                  : (engine_startup.patterns_folder.empty() ? std::string()
                                                            : with_trailing_separator(engine_startup.patterns_folder));
  return base + name + ".pns";
}

}  // namespace

namespace {

// Makes the library current once its folder is there (made when missing);
// otherwise the previous library stays.
void open_library(std::int32_t selector, const std::string& path, const std::string& name, std::int32_t kind) {
  std::int32_t status = 0;
  make_directory_if_missing(path, status);
  if (status != 0) {
    show_pattern_line("Cannot Access This Directory");
    return;
  }
  PatternLibraryWords& p = pattern_library_words;
  ICNTL.pattern_library = selector;
  p.private_library_name = name;
  p.pattern_library_path = path;
  p.chosen_pattern_folder = path;
  p.library_kind = kind;
}

std::string patterns_folder_prefix() {
  return engine_startup.patterns_folder.empty() ? std::string()
                                                : with_trailing_separator(engine_startup.patterns_folder);
}

}  // namespace

void choose_pattern_library() {
  if (CMDSTA.step == 4) {
    // A library picked in the listing answered the name question; the
    // listing gives names without their ".pns".
    CMDSTA.step = 1;
    const std::string name = library_folder_name(std::string_view(CONWRK.name_field, sizeof CONWRK.name_field));
    if (name.empty()) return;
    const bool mine = named_option == 9;
    open_library(mine ? PRIVATE_LIBRARY : PUBLIC_LIBRARY, library_path_of(named_option, name), name, mine ? 1 : 2);
    return;
  }
  static Prompt36 title("Currently");
  static OptionList<400> options(10,
                                 "Private*Mechanical*Electrical*Civil*Architecal*Structural*Instrument*General*"
                                 "User Specified Private Directory*User Specified Public Directory*");
  load_menu_file(6, 2, 5, 0, title, options);
  const PatternLibraryWords& p = pattern_library_words;
  std::string current = category_library_title(ICNTL.pattern_library);
  if (current.empty()) current = p.private_library_name;
  current.resize(std::max<std::size_t>(current.size(), 10), ' ');
  std::string shown = std::string(title.view()) + " " + current + " (6.2.5)";
  if (shown.size() > 35) shown.resize(35);
  Prompt36 question(shown);
  ig02(question, options);
  if (CMDSTA.key_status >= 0 || CMDSTA.reply < 1 || CMDSTA.reply > 10) return;
  const std::int32_t option = CMDSTA.reply;
  const std::int32_t selector = option - 1;
  if (option <= 8 && (selector == ICNTL.pattern_library || (selector == 0 && ICNTL.pattern_library == PRIVATE_LIBRARY)))
    return;
  if (option == 1) {
    // Back to the private library of the start-up, named by the preferences.
    std::string name(ICNTL.private_patterns, sizeof ICNTL.private_patterns);
    name = name.substr(0, name.find_last_not_of(' ') + 1);
    if (name.empty()) name = p.private_library_name;
    open_library(PRIVATE_LIBRARY, p.private_library_path, name, 1);
    return;
  }
  if (option <= 8) {
    open_library(selector, patterns_folder_prefix() + category_library_folder(selector),
                 lower(category_library_title(selector)), 0);
    return;
  }
  std::array<char, 16> typed;
  std::int32_t length = 0;
  for (;;) {
    typed.fill(' ');
    Prompt36 ask("Key In Directory Name");
    // While the question is open a listed library answers it.
    SYSMOD.list_kind = option == 9 ? 69 : 71;
    named_option = option;
    ig05a(ask, 16, std::span<char>(typed));
    SYSMOD.list_kind = -SYSMOD.list_kind;
    length = std::clamp(CMDSTA.reply, 0, 16);
    if (CMDSTA.key_status == 0) return;
    if (length == 0 && CMDSTA.key_status > 0) {
      std::int32_t listing = option == 9 ? 31 : 32;
      list_files_of_kind(listing);
      continue;
    }
    break;
  }
  const std::string name = library_folder_name(std::string_view(typed.data(), static_cast<std::size_t>(length)));
  if (name.empty()) return;
  open_library(option == 9 ? PRIVATE_LIBRARY : PUBLIC_LIBRARY, library_path_of(option, name), name,
               option == 9 ? 1 : 2);
}

std::string pattern_deletion_text(std::string_view name, std::int32_t status) {
  const std::string shown(name.substr(0, name.find_last_not_of(' ') + 1));
  if (status == 0) return shown + " Deleted";
  if (status == 1) return shown + " Not Found";
  return shown + " **ERROR**";
}

void report_pattern_deletion() {
  const std::string path = pattern_file_path();
  std::int32_t status = 1;
  std::error_code error;
  if (std::filesystem::is_regular_file(path, error)) {
    std::filesystem::remove(path, error);
    status = std::filesystem::exists(path, error) ? 2 : 0;
  }
  show_pattern_message(pattern_deletion_text(typed_pattern_name(), status));
}

void show_pattern_message(std::string_view text) {
  const auto lines = 1 + static_cast<std::int32_t>(std::count(text.begin(), text.end(), '/'));
  ig06(static_cast<std::int32_t>(text.size()), lines, text);
}

std::vector<std::int32_t> all_displayed_pattern_entities(bool snapshot) {
  std::vector<std::int32_t> taken;
  for (const std::int32_t id : all_entity_ids(1)) {
    eu02(id);
    const std::int32_t t = ENTHDR.entity_type;
    const bool wanted = snapshot
                            ? (t >= 1 && t <= 3) || t == 8 || t == 10 || (t >= 18 && t <= 27) || (t >= 32 && t <= 37) ||
                                  (t >= 39 && t <= 43)
                            : (t >= 1 && t <= 11) || (t >= 18 && t <= 27) || (t >= 32 && t <= 43) || t == 45 || t == 46;
    if (!wanted || ENTHDR.flag_18 != 0 || ENTHDR.flag_22 != 0) continue;
    if (ENTHDR.flag_21 != 0 && ENTHDR.view != VIEWST.current_view) continue;
    taken.push_back(id);
    if (taken.size() >= 200'000) break;
  }
  return taken;
}
