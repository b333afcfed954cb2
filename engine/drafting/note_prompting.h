// General note prompting: the decisions of the line key-in, apart from the
// shared words so that they can be tested alone.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The most text words of a note, and the counter limit of its key-in (the
// text words plus 10).
inline constexpr std::int32_t NOTE_TEXT_WORDS = 509;
inline constexpr std::int32_t NOTE_WORD_LIMIT = NOTE_TEXT_WORDS + 10;

// The lines of a note as they are keyed: characters four to a word (first
// in the lowest byte), each line followed by the separator 127. Touches no
// shared words.
struct NoteLines {
  std::span<std::int32_t> words;  // where the characters go
  std::int32_t count = 0;  // characters so far, separators included
  std::int32_t lines = 0;
  // The text words used plus 10, the counter the key-in stops at.
  std::int32_t word_counter() const { return (count + 3) / 4 + 10; }
  // Characters the next line may hold under `limit` (519 for a note, 518
  // for a label): 0 when the note is full.
  std::int32_t room(std::int32_t limit) const;
  // Adds a line and its separator; an empty line adds nothing and gives
  // false (it ends the key-in). A line longer than the room is cut.
  bool add(std::string_view line, std::int32_t limit);
  // The count the note is stored with: the last separator dropped.
  std::int32_t stored_count() const { return count > 0 ? count - 1 : 0; }
};

// Where line `i` (from 0) of the note is echoed, from the origin pixel
// (y up): straight down the screen with menu text, across the text
// direction with the drawing font. Whole pixels, truncated toward zero.
// Touches no shared words.
void note_echo_position(const std::int32_t (&origin)[2], std::int32_t i, std::int32_t pitch, bool drawing_font,
                        float angle_radians, std::int32_t (&out)[2]);
