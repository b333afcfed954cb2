// The pattern chooser's and pattern dialogs' rules.
#include "dialogs/pattern_dialog_rules.h"

#include <algorithm>

#include "engine/files/pattern_library.h"

namespace {

// Maps the pattern chooser's list items to names, folders and kinds, recognises pattern files, and
// packs dialog answers into single integers. An item number is an index into both the name table
// and the folder array, so their order must stay in step. The functions keep no state; the folder
// array built here is handed back in to turn a folder into its item.
constexpr std::array<std::string_view, PATTERN_LIBRARY_ITEMS> NAMES = {"Private",
                                                                       "Mechanical",
                                                                       "Electrical",
                                                                       "Civil",
                                                                       "Architectural",
                                                                       "Structural",
                                                                       "Instrumentation",
                                                                       "General",
                                                                       "User Specified Private",
                                                                       "User Specified Public"};

std::string joined(std::string_view folder, const std::string& name) {
  std::string path(folder);
  if (!path.empty() && path.back() != '/') path += '/';
  return path + name;
}

}  // namespace

std::string_view pattern_library_item_name(std::int32_t item) {
  return item >= 0 && item < PATTERN_LIBRARY_ITEMS ? NAMES[static_cast<std::size_t>(item)] : std::string_view();
}

std::array<std::string, PATTERN_LIBRARY_ITEMS> pattern_library_folders(std::string_view private_folder,
                                                                       std::string_view patterns_folder,
                                                                       std::string_view user_folder) {
  // Slot 9 is left empty, since that item has no fixed folder.
  std::array<std::string, PATTERN_LIBRARY_ITEMS> f;
  f[0] = private_folder;
  for (std::int32_t k = 1; k <= 7; ++k)
    f[static_cast<std::size_t>(k)] = joined(patterns_folder, category_library_folder(k));
  f[8] = user_folder;
  return f;
}

std::int32_t pattern_library_item_of(std::string_view folder,
                                     const std::array<std::string, PATTERN_LIBRARY_ITEMS>& folders) {
  // Trailing slashes are ignored, but a lone "/" is kept so the root doesn't become empty.
  auto bare = [](std::string_view s) {
    while (s.size() > 1 && s.back() == '/') s.remove_suffix(1);
    return s;
  };
  // The first match wins, so a user folder equal to the private one gives 0, not 8; anything
  // unmatched falls to 9.
  for (std::int32_t k = 0; k < PATTERN_LIBRARY_ITEMS - 1; ++k) {
    const std::string& f = folders[static_cast<std::size_t>(k)];
    if (!f.empty() && bare(f) == bare(folder)) return k;
  }
  return 9;
}

// Items 0 and 8 share kind 8, so the way back needs the private-folder flag to tell them apart.
std::int32_t pattern_library_kind_of(std::int32_t item) { return item == 0 ? 8 : std::clamp(item, 1, 9); }

std::int32_t pattern_library_item_for_kind(std::int32_t kind, bool in_private_folder) {
  if (kind == 8 && in_private_folder) return 0;
  return std::clamp(kind, 0, 9);
}

bool is_pattern_file_start(std::string_view first_bytes) {
  // The marker fills bytes 24 to 27, and is accepted in either byte order.
  if (first_bytes.size() < 28) return false;
  const std::string_view marker = first_bytes.substr(24, 4);
  return marker == "PHD:" || marker == ":DHP";
}

std::int32_t pattern_name_limit(std::int32_t style) {
  const std::int32_t s = std::clamp(style, 0, 2);
  // Gives 28, 14 and 8 for styles 0, 1 and 2.
  return (4 * s - 18) * s + 28;
}

std::int32_t create_pattern_result(std::int32_t origin, std::int32_t entities, bool delete_duplicates,
                                   std::int32_t name_length) {
  // The fields stay separate only for origin 1-4 and entities 1-2: 3, 2, true and length 5 give 2
  // + 4 + 8 + 80 = 94.
  return (origin - 1) + 4 * (entities - 1) + 8 * (delete_duplicates ? 1 : 0) + 16 * name_length;
}

std::int32_t retrieve_pattern_result(std::int32_t origin, bool group, std::int32_t mirroring,
                                     std::int32_t name_length) {
  // Unlike the create result, origin goes in unshifted, so it must be 0-3, as must mirroring: 1,
  // true, 2 and length 5 give 1 + 4 + 16 + 160 = 181.
  return origin + 4 * (group ? 1 : 0) + 8 * mirroring + 32 * name_length;
}
