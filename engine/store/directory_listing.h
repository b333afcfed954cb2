// Folder listings written to text files, and the line sort they use.
#pragma once

#include <cstdint>
#include <string_view>

// Listing modes; 10 more appends to the list file instead of replacing it.
inline constexpr std::int32_t LIST_NAMES = 1;  // every matching name
inline constexpr std::int32_t LIST_FILE_DETAILS = 2;  // files only, with details
inline constexpr std::int32_t LIST_FOLDER_NAMES = 3;  // folders only
inline constexpr std::int32_t LIST_FOLDER_DETAILS = 4;  // folders only, with details
inline constexpr std::int32_t LIST_APPEND = 10;

// The column where the name begins in the detailed lines.
inline constexpr std::int32_t LISTING_NAME_COLUMN = 38;

// Writes the entries of the pattern's folder (the current folder when the
// pattern has none) whose names match its last part ("*" and "?" wildcards)
// into the list file, then sorts the file by name. Results: 0; 2 (replace)
// or 1 (append) when the list file cannot be opened; 3 when the folder
// cannot be searched for a reason other than its absence; 4 when the search
// ends with an error. A folder that does not exist lists nothing.
[[nodiscard]] std::int32_t list_directory_to_file(std::string_view list_file, std::string_view pattern,
                                                  std::int32_t mode);

// Sorts the file's lines in place from the 0-based key column on, ignoring
// the case of A-Z: order 0 ascending, otherwise descending. Lines longer
// than 119 characters become several lines. A line shorter than the key
// column has an empty key. False when the file cannot be read or rewritten.
[[nodiscard]] bool sort_text_file_lines(std::string_view file, std::int32_t order, std::int32_t key_column);
