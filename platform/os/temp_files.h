// Unique temporary files.
#pragma once

#include <string>
#include <string_view>

// Creates a new, empty file named prefix + a unique part + suffix with mode
// 0600 and returns its path; empty when it cannot. The file lies in a folder
// private to this process (mode 0700) made inside `folder` on first use, so
// that callers may close the file and open it again by name without another
// user slipping a file of their own in its place. The private folder is
// removed at exit when it is empty.
std::string make_private_temp_file(const std::string& folder, std::string_view prefix, std::string_view suffix);
