// The name under which a drawing is shown (recent-file list, title).
#pragma once

#include <string>
#include <string_view>

// In internal-identity mode the name built from the open drawing's internal
// identity; otherwise the path itself.
std::string make_drawing_file_name(std::string_view path);
