// General Note I/O (link 103): the text of chosen notes written to a text
// file, one record per note line, and a text file read as stacked notes.
// The decisions here touch no shared words.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The most characters of a record read: 509 words of four characters.
inline constexpr std::size_t NOTE_RECORD_MOST = 2036;
// The most characters of a keyed note file name.
inline constexpr std::size_t NOTE_FILE_NAME_MOST = 96;

// The records a note's text gives: its lines, cut at every character 127.
// An empty text gives one empty record; a separator at the very end gives
// no further record.
std::vector<std::string> note_text_records(std::string_view text);

// The lines of a note text file as records: each at most 2,036 characters,
// trailing blanks (and a carriage return before the line end) not part of
// it.
std::vector<std::string> read_note_records(std::istream& in);

// The file name of a keyed name: nothing when it is longer than 96
// characters; control characters become '_'; ".txt" is appended unless the
// name has 5 or more characters and ends in ".txt" or ".TXT".
std::optional<std::string> note_text_file_name(std::string_view typed);

// The name tried when `name` cannot be opened for reading: its last four
// characters replaced by ".asc".
std::string note_asc_name(std::string_view name);

// Where the notes of `records` go: one origin (x, y) for each non-empty
// record, the first at `origin`, each next one line step h = d s further
// along (h sin a, -h cos a); the first blank line of a run moves by s + b
// instead of h, each further blank line by b.
std::vector<std::array<float, 2>> stacked_note_origins(const std::vector<std::string>& records,
                                                       const std::array<float, 2>& origin, float size, float downspace,
                                                       float blank_spacing, float angle_radians);
