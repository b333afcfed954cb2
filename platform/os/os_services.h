// File, folder and process services on POSIX.
#pragma once

#include <string>

// The logon name of the user running the program; empty when unknown.
std::string os_user_name();
// Makes `folder` the current folder; false when it cannot.
[[nodiscard]] bool change_current_folder(const std::string& folder);
std::string current_folder();
// The system's temporary folder (TMPDIR, else /tmp), without a trailing separator.
std::string system_temp_folder();
