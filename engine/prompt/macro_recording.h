// Macro files: recording keys into a macro, loading one into the run copy
// the interpreter reads, the macro indicator and the macro-folder command.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// record_macro_keys: writes the statement lines of one key code (-1 a form
// opened, -2 a key wait ended, 131 a menu box played) to the macro being
// recorded (unit 65). Reads key_strings' menu-box page.
void record_macro_keys(std::int32_t code);
// show_macro_state: 1 the recording indicator, 2 the running indicator, 3
// "No Macro Loaded" with the bell, 4 the indicator removed. Reads
// VIEWST.screen_max, ICNTL.display_depth, ICNTL.no_display.
void show_macro_state(std::int32_t state);
// begin_macro_recording: asks "Key In Macro File Name" (or the save
// chooser) and opens the new macro file on unit 65, empty; 1 when
// recording may start, 0 when the user gave up or refused to replace an
// existing macro. Reads ICNTL.dialog_mode, ICNTL.file_choosers,
// ICNTL.output_overwrite; writes engine_startup.macro_folder (chooser).
std::int32_t begin_macro_recording();
// load_macro: loads the macro `name` (empty: chosen from the list of the
// macro folder, "Load Macro", or from the open chooser) into the run copy;
// true when it loaded. "File Cannot Be Opened" for a missing file.
bool load_macro(std::string_view name);
// The run copy made from `lines` as a macro file's lines (blanks removed,
// 80 characters a line) and the run state reset; false when the run copy
// cannot be made. Writes MACRUN.
bool load_macro_lines(const std::vector<std::string>& lines);
// The names of the macro files the load list offers: "*.mac" of the macro
// folder, or of its "macros" subfolder when there is one, sorted, at most 57,
// each without ".mac" and cut to 31 characters.
std::vector<std::string> macro_file_names();
// The folder macro files are read and written in: the macro folder, or its
// "macros" subfolder when there is one.
std::string macro_files_folder();
