// Level names: naming, renaming, deleting and listing the names of the
// drawing's levels, and the level-name report on the screen or in a ".lvl"
// file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/drawing_words.h"

// The steps of the entity characteristics command that level-name
// management uses (the command enters it again at them).
inline constexpr std::int32_t LEVEL_NAMES_STEP = 30;
inline constexpr std::int32_t LEVEL_NAMES_LAST_STEP = 37;
inline constexpr std::int32_t LEVEL_REPORT_STEP = 45;
inline constexpr std::int32_t LEVEL_REPORT_LAST_STEP = 49;

// The most characters of a level name.
inline constexpr std::size_t LEVEL_NAME_MOST = 32;

// Level Name Management of the entity characteristics menu, from `step`
// (30-37, 45-49) until it goes back to the command's main menu.
// Reads and writes drawing_words.level_name_table, ICNTL.level_names_changed
// (2 on a change), SYSMOD.drawing_modified, ICNTL.help_context, CMDSTA.step.
void run_level_name_management(std::int32_t step);

// The lines of the ".lvl" report, each without the blank a list-directed
// record begins with: the headings with `drawing_name` and the 20-character
// `date`, then one line per named level of `table`. Touches no shared words.
std::vector<std::string> level_names_report_lines(std::span<const LevelNameRow> table, std::string_view drawing_name,
                                                  std::string_view date);

// The report file name for a typed name: control characters become '_' and
// ".lvl" is appended unless the name ends in ".lvl" or ".LVL"; nothing for
// more than 96 characters. Touches no shared words.
std::optional<std::string> level_names_file_name(std::string_view typed);

// A keyed level name as stored: at most 32 characters. Touches no shared
// words.
std::string_view cut_level_name(std::string_view typed);

// write_level_names_report: the report of drawing_words.level_name_table,
// `to_file` false on the screen, true into the file `path` (created, or
// overwritten from its start and cut to the new report). False when the
// file cannot be written ("File Cannot Be Opened" is shown).
bool write_level_names_report(bool to_file, const std::string& path);

// write_level_names_file: the report of the Levels page's own table
// (`page_table`, 1,024 rows) into `path`; both tables are as before
// afterwards, also when the file cannot be opened.
void write_level_names_file(const char* path, LevelNameRow* page_table, std::int32_t path_length);
