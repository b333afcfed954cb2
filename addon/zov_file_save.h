// Saving a .zov file without spoiling the one it replaces: the writer writes
// a new file beside it under a temporary name, which takes the file's name
// only once every byte is written and the file is closed cleanly.
#pragma once

#include <string_view>

enum class ZovSave {
  WRITTEN,  // the file holds the drawing's ordinary entities
  NOT_OPENED,  // no file could be made there: the caller reports it
  NOT_WRITTEN,  // the writing failed and was reported; the old file is as it was
};

// save_zov_file: write_zov_file into a new file beside `path`, then that
// file renamed to `path`. A file that was there keeps its permissions. On
// any failure the temporary file is removed.
// Reads what write_zov_file reads; writes zov_modals (the last-written
// values).
[[nodiscard]] ZovSave save_zov_file(std::string_view path);
