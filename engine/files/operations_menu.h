// The operations menu's own words: the file dialogue's result line and the
// mark of an automatic save, and the decisions of the file dialogue that
// touch no shared words.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/prompt/prompt_record.h"

struct OperationsMenuWords {
  std::int32_t autosave_notice = 0;  // 1 after the automatic-save entry ran; 0 once the main menu was shown
  Prompt36 save_result_message;  // "Drawing Not Saved" or "Drawing Has Been Saved" at the quit question
};
extern OperationsMenuWords operations_menu_words;

// Menu groups of the operations menu that other commands set.
inline constexpr std::int32_t GROUP_MAIN = 1;
inline constexpr std::int32_t GROUP_SAVE_QUESTION = 5;
inline constexpr std::int32_t GROUP_SAVE_FAILED = 6;
inline constexpr std::int32_t GROUP_QUIT_OR_RESUME = 7;
inline constexpr std::int32_t GROUP_NEW_DRAWING = 8;
inline constexpr std::int32_t GROUP_SAVE_RESULT = 24;
inline constexpr std::int32_t GROUP_AUTOSAVE = 29;

// The message line of the save question: the name without its trailing
// blanks, " , sh " and the sheet (PLATE, 3: "PLATE , sh 3").
std::string drawing_and_sheet_line(std::string_view name28, std::int32_t sheet);

// The command an automatic save interrupted, when group 7 resumes it: the
// group held in `interrupted` (group x 65536 + link) is not 5-8 and the
// automatic save is on. Touches no shared words.
bool resumes_interrupted_command(std::int32_t autosave_mode, std::int32_t interrupted);

// Clears the key-in state words the construction prompts gather (the three
// key values, the four point references, the answer marks): 13 words.
void clear_keyin_state();

// A drawing opened read-only is not filed: the bell twice, the graphics
// area erased, the hint to save it under a new name and the read-only
// message, shown until a key is given.
void show_read_only_notice();

// The thirteen lines of the fatal-database message ("One or more fatal
// database errors/" ... "analysis."), shown until a key is given.
void show_fatal_database_message();

// Closes the open drawing and goes on to the front end at a new drawing's
// start (`another`), without asking "Start A New Drawing?", or ends the
// run. Never returns.
[[noreturn]] void close_drawing_and_leave(bool another);
