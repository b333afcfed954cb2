// Paths of the add-on: joining a folder and a name with '/', taking a path
// apart into folder, name and extension, the default ".zov" extension, and
// copying a text into a fixed field cut to its room. Touches no shared words.
#pragma once

#include <span>
#include <string>
#include <string_view>

// A path taken apart: folder with its closing '/', name without extension,
// extension with its '.'.
struct ZovPathParts {
  std::string folder;  // "" for a bare name, else ending with '/'
  std::string name;  // the file name without its extension
  std::string extension;  // from the last '.' of the file name, or ""
};
ZovPathParts split_zov_path(std::string_view path);

// `path` with ".zov" added when its file name has no extension.
std::string with_zov_extension(std::string_view path);

// `folder` and `name` joined with one '/' (`name` alone for an empty folder;
// an absolute `name` is kept as it is).
std::string join_addon_path(std::string_view folder, std::string_view name);

// Whether two words are equal without regard to case (ASCII letters).
bool same_word_any_case(std::string_view a, std::string_view b);

// Copies `text` (up to its first NUL) into `field` as a zero-terminated text
// cut to its room, zero-filling the rest.
void copy_cut(std::span<char> field, std::string_view text);
