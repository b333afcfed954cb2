// Words of the open drawing that the drawing retrieve and save share with
// drawing management and the level commands.
#pragma once

#include <cstdint>

inline constexpr std::int32_t LEVEL_COUNT = 1024;

// One row of the level-name table: a character count and 32 characters.
struct LevelNameRow {
  std::int32_t count;
  char text[32];
};
static_assert(sizeof(LevelNameRow) == 9 * 4);

// A file name in word-count form: a 4-byte length, then the characters.
struct CountedFileName {
  std::int32_t length;
  char text[36];
};
static_assert(sizeof(CountedFileName) == 40);

struct DrawingWords {
  char drawing_folder[256];  // folder prefix of the file name
  std::int32_t drawing_folder_length;  // 0: the current folder
  CountedFileName counted_file_name;  // found in internal-identity mode, without ".dwg"
  std::int32_t read_only_open;  // 1 when the drawing was opened read-only
  LevelNameRow level_name_table[LEVEL_COUNT];
};

extern DrawingWords drawing_words;
