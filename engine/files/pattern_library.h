// Pattern libraries: the folder of the current library, a pattern's path in
// it, the library menu, the listing and the deletion of a pattern.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The folder name of category library `selector` (1 mechanical ... 7
// general), ".pns" included; empty for other selectors.
std::string category_library_folder(std::int32_t selector);
// The title word of a category library ("Mechanical" ... "General").
std::string category_library_title(std::int32_t selector);
// A pattern's file name from its typed name: the name up to its last
// non-blank character, less a final ".pat" or ".PAT" when the name is longer
// than 4 characters, then ".pat". Touches no shared words.
std::string pattern_file_name(std::string_view typed);

// The current library's folder. Reads ICNTL.dialog_mode, ICNTL.file_choosers,
// ICNTL.pattern_library and pattern_library_words.
std::string current_pattern_folder();
// The current pattern's path (CONWRK.pattern_name in the current folder),
// or the clipboard's temporary pattern file while one is in use.
std::string pattern_file_path();
// The clipboard paste's temporary pattern file, read next by link 37; an
// empty path ends its use.
void use_clipboard_pattern_file(const std::string& path);
bool pattern_file_exists();

// A listing line: the name less ".pat" and the header's time, date and size
// in an 80-character row. Touches no shared words.
struct PatternListRow {
  std::string name;
  std::int32_t date = 0, time = 0, bytes = 0;
};
// The patterns of a folder whose header carries the marker, in name order;
// other files are left out. Nothing runs through a shell.
std::vector<PatternListRow> scan_pattern_folder(const std::string& folder);
// The 80-character console line of a row.
std::string pattern_list_line(const PatternListRow& row);
// The listing's title: "Private ", "Public " or nothing, the library's
// title word, " Pattern List".
std::string pattern_list_title();

// The listing of the current library on the console or the screen.
void list_pattern_library();
// The library menu "Currently ... (6.2.5)".
void choose_pattern_library();
// Deletes the current pattern and shows "<name> Deleted", "<name> Not
// Found" or "<name> **ERROR**".
void report_pattern_deletion();
// The text that deletion shows for a status (0 deleted, 1 not found, 2 the
// file is still there). Touches no shared words.
std::string pattern_deletion_text(std::string_view name, std::int32_t status);

// A slash-separated message in the question column, waiting for a key.
void show_pattern_message(std::string_view text);
// A text in the message line.
void show_pattern_line(std::string_view text);
// CONWRK.pattern_name up to its last non-blank character.
std::string typed_pattern_name();

// The entities "All Displayed" takes (a snapshot takes fewer types).
std::vector<std::int32_t> all_displayed_pattern_entities(bool snapshot);
