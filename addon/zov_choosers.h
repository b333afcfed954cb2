// The add-on's two file choosers: the open chooser splits the chosen path
// into folder, name and extension, the save chooser returns a full path.
// Outputs are zero-terminated texts; a chosen path whose parts do not fit in
// the caller's fields is refused as a cancel, since cut it would name some
// other file.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The open chooser in `initial_folder`. On OK the chosen path (a relative
// one is taken in `initial_folder`) is split into `folder_out`, `name_out`
// and `extension_out` and the result is 1; a cancel, or a path whose parts
// do not fit, gives 0 and changes nothing. `pattern` is not used: the filter list is fixed.
std::int32_t choose_zov_file_to_open(std::string_view pattern, std::string_view initial_folder,
                                     std::span<char> folder_out, std::span<char> name_out,
                                     std::span<char> extension_out);
// The save chooser in `initial_folder`: `path` holds the name shown at first
// on entry and the chosen full path on OK (".zov" added to a name typed
// without an extension; a relative one is taken in `initial_folder`), and
// the result is 1; a cancel, or a path that does not fit in `path`, gives 0
// and leaves `path` as it was.
std::int32_t choose_zov_file_to_save(std::string_view pattern, std::string_view initial_folder, std::span<char> path);
