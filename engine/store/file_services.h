// File services of the store: temporary files in the TMPDIR folder.
#pragma once

#include <string>
#include <string_view>

struct TempFile {
  int fd = -1;  // open for reading and writing; -1 when creation failed
  std::string name;  // empty when creation failed
};

// Creates a new, empty, uniquely named file (mode 0600) in the temporary
// folder, its name beginning with the first three characters of `prefix`,
// and leaves it open. The caller owns both the descriptor and the file.
TempFile create_temp_file(std::string_view prefix);

// The same, closing the file again: a name for the caller to use. The
// folder argument is not used (the temporary folder always is). Empty when
// no file could be created.
std::string new_temp_file_name(std::string_view default_folder, std::string_view prefix);
