// The display-list file: a scratch file in which the display pipeline
// records every stroke so that views can be redrawn quickly. Records are
// five 4-byte words in host order, with no header and no end record.
#pragma once

#include <cstdint>
#include <string>

struct DisplayListRecord {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  std::int32_t pen = 0;  // pen code: move or draw
  std::int32_t attribute = 0;  // the entity's colour, or a word of the caller's
};
static_assert(sizeof(DisplayListRecord) == 20);

// What read_display_list_record returns (and stores as x) at the end.
inline constexpr std::int32_t DISPLAY_LIST_END = 999999999;

// Closes and deletes an open display-list file, then creates a new empty
// one in the temporary folder (prefix "cad", mode 0600). When it cannot,
// prints the system message after "Can't open dynamic scratch file" and
// ends the run through link -1.
void open_display_list_file();
// Appends one record; nothing when no file is open.
void write_display_list_record(const DisplayListRecord& record);
// Positions at the first record.
void rewind_display_list_file();
// Reads the next record and returns 0. At the end of the file, on a failed
// or partial read and when no file is open, returns DISPLAY_LIST_END and
// sets x to it, leaving the other words as they were.
[[nodiscard]] std::int32_t read_display_list_record(DisplayListRecord& record);
// Closes and deletes the file when one is open (shutdown).
void delete_display_list_file();

bool display_list_file_is_open();
// The name of the open file; empty when none is open.
const std::string& display_list_file_name();
