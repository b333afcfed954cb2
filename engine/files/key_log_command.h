// Link 39, "Session Recording:": starts and stops the recording of the input
// into a key log, and its playback.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The session recording command: step 1 the menu, 2 the file name, 3 a name
// picked from the listing, 4 the existence test before recording; other
// steps the menu. Returns when the command ends. Reads and writes
// CMDSTA.step, ICNTL.key_log_mode, SYSMOD.list_kind; reads
// ICNTL.output_overwrite, ICNTL.file_choosers.
void run_key_log_command();

// The menu title for key-log mode `mode`: "Session Recording:" with " Off"
// (mode 0) or " On" (mode 1) after its ':'; as it stands in the playback
// modes. Touches no shared words.
std::string key_log_menu_title(std::string_view title, std::int32_t mode);
// The file of a typed key-log name: ".klg" is always appended.
std::string key_log_file(std::string_view typed);
