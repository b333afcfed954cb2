// The window-free rules of the pattern chooser and the pattern dialogs: the
// library selector, the pattern-file check, the name limit and the packed
// dialog results. Touch no shared words.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The selector's libraries by item number: 0 "Private", 1-7 the categories,
// 8 "User Specified Private", 9 "User Specified Public".
inline constexpr std::int32_t PATTERN_LIBRARY_ITEMS = 10;
std::string_view pattern_library_item_name(std::int32_t item);

// The folder of each item: the private library, the category libraries
// under the patterns folder (each as the library menu names it), the user's
// private folder, and none for the public one.
std::array<std::string, PATTERN_LIBRARY_ITEMS> pattern_library_folders(std::string_view private_folder,
                                                                       std::string_view patterns_folder,
                                                                       std::string_view user_folder);
// The item a folder belongs to: the first library whose folder it is
// (compared exactly: this file system tells letter cases apart), else 9.
std::int32_t pattern_library_item_of(std::string_view folder,
                                     const std::array<std::string, PATTERN_LIBRARY_ITEMS>& folders);
// The library kind OK stores for an item: "Private" (0) is 8.
std::int32_t pattern_library_kind_of(std::int32_t item);
// The item the selector shows for a kind: 8 with the private folder is 0.
std::int32_t pattern_library_item_for_kind(std::int32_t kind, bool in_private_folder);

// Whether a file's first bytes begin a pattern file: 7 words, the seventh
// "PHD:" in either byte order.
bool is_pattern_file_start(std::string_view first_bytes);

// The name field's limit for file-name style 0, 1 or 2: 28, 14 or 8.
std::int32_t pattern_name_limit(std::int32_t style);

// Create Pattern: origin choice 1-4, entities 1 screen select or 2 all
// displayed, the duplicates box, the name's length.
std::int32_t create_pattern_result(std::int32_t origin, std::int32_t entities, bool delete_duplicates,
                                   std::int32_t name_length);
// Retrieve Pattern: origin choice 1-3, the group box, mirroring 1-3, the
// name's length.
std::int32_t retrieve_pattern_result(std::int32_t origin, bool group, std::int32_t mirroring, std::int32_t name_length);
