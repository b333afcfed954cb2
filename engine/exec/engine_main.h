// The engine's main program: start-up, the command loop and shutdown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Folders, names and words the start-up settles. Folder texts end with the
// host separator; lengths are the texts' sizes.
struct EngineStartup {
  std::string home_folder;  // whole, however long
  std::string temp_folder;  // 256
  std::string cad_home;  // 256
  std::string user_name;  // 32
  std::string command_drawing_name;  // 32
  std::string command_sheet;  // 32
  std::string work_file_name;  // whole: the home folder and the name
  std::string work_file_name_copy;  // 100
  std::string patterns_folder;  // 256
  std::string macro_folder;  // base folder of macro files (the home folder, whole)
  std::int32_t display_type = 0;
  std::int32_t shutdown_done = 0;
  std::int32_t debug_flag = 0;
};
extern EngineStartup engine_startup;

// The entity sequence-number table: one tag word per number 0..999,999.
constexpr std::int32_t SEQUENCE_TABLE_SIZE = 1000000;
// Read-only here: every write goes through set_sequence_word (an index
// outside the table is ignored), which keeps the end of the words written,
// so that clearing the table costs the words used, not four megabytes.
extern const std::int32_t (&sequence_table)[SEQUENCE_TABLE_SIZE];
void set_sequence_word(std::int32_t seq, std::int32_t word);
void clear_sequence_table();
// The end of the words written since the table was last cleared: every word
// from here on is zero.
std::int32_t sequence_words_in_use();

void run_engine_main();
void init_environment_display();
void start_engine_run();
void shut_down_engine(std::int32_t& exit_code);
inline void shut_down_engine(std::int32_t&& exit_code) { shut_down_engine(exit_code); }
void set_patterns_directory();

// Examines the command-line arguments (numbered from 1 in `args[0]`...).
// Returns false when the usage text was asked for.
bool parse_engine_command_line(const std::vector<std::string>& args);

// The usage text, one line per element.
const std::vector<std::string>& usage_text_lines();

// Ends the program: flushes the units and exits with `code`, printing
// `message` on the console when it is not empty.
[[noreturn]] void stop_engine(std::string_view message, int code);

// Makes a text usable as one component of a file name: path separators and
// NULs become '_', and "." or ".." cannot stand alone.
std::string safe_file_component(std::string_view text);

// Appends the host separator unless the text already ends with one.
std::string with_trailing_separator(std::string text);
