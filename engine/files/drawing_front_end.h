// The drawing-management front end's own words and the decisions it makes
// that touch no shared words: its resume step, the answers that list
// drawings, the length rule of names with sheets, the unique short name;
// and the sheet question it shares with the save as.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/prompt/prompt_record.h"

// Word 42 of the work file's header block: the front end's step.
inline constexpr std::int32_t FRONT_END_STEP_WORD = 42;

// Run flags kept across entries of link 0.
struct FrontEndWords {
  std::int32_t name_question_shown = 0;  // 1 once the name question was asked in this run
  std::int32_t command_line_name_pending = 1;  // 1 until the command-line name was taken
  std::int32_t command_line_sheet_pending = 1;  // 1 until the command-line sheet was taken
  std::int32_t skip_menu_once = 0;  // 1 after an open error in dialog mode
  std::int32_t error_selector = 0;  // 0 none, 1 name too long, 2 open error shown
  std::int32_t retrieve_result = 0;  // CMDSTA.reply of the last retrieve
  std::int32_t units_answer = 0;  // 1 metric, 2 English, kept across the units question
  std::int32_t addon_start_result = -1;  // -1 no add-on start, 1-98 an add-on drawing, 99 done
  std::int32_t created_from_command_line = 0;  // 1 while the command-line name is being opened
};
extern FrontEndWords front_end_words;

// DRAWING_NAME_RECORD: the current drawing's name as messages show it and
// output commands offer it (count word and 36 characters).
extern Prompt36 DRAWING_NAME_RECORD;

// DRAWING_FILE_NAME and DRAWING_NAME_RECORD of the drawing about to be
// retrieved: DRAWING_FOLDER_PART, VIEWST.drawing_name and
// VIEWST.sheet_number (the unique short name with long drawing names).
void name_drawing_to_retrieve();

// The sheet form, the highest sheet number and the length of a typed folder
// name, for every question of a drawing's name.
constexpr std::int32_t SHEET_FORM = 57;
constexpr std::int32_t MAX_SHEET = 1000;
constexpr std::int32_t FOLDER_ANSWER_CHARS = 97;

// The sheet question: the sheet form, shown with `shown`, asked until it is
// answered with a sheet of 0-1000; above 1000 it is asked again showing
// 1000, below 0 showing 1. `hint`, when not empty, goes to the message line
// before each asking. `sheet` is the answer, or after the back key the value
// shown last. Reads CMDSTA.key_status.
struct SheetAnswer {
  bool answered = false;
  std::int32_t sheet = 0;
};
SheetAnswer ask_sheet_number(std::int32_t shown, std::string_view hint);

// The step an entry of link 0 resumes at: word 42 as recorded when it is
// 1-9 or 12-15, else 1.
std::int32_t front_end_entry_step(std::int32_t word42);

// Whether a typed drawing name asks for the drawing list: its first four
// characters are "LIST" or "list".
bool answer_lists_drawings(std::string_view name);

// The number of decimal digits of a sheet number (0 has one).
std::int32_t sheet_digits(std::int32_t sheet);

// Whether a name of `name_length` characters with sheet `sheet` is too long
// for file-name style `style`: style 1 takes 10 characters of name, "_"
// and sheet digits, style 2 takes 8; a sheet of 0 adds nothing and other
// styles take any length.
bool name_with_sheet_too_long(std::int32_t style, std::int32_t name_length, std::int32_t sheet);

// make_unique_drawing_name: the short name of a long drawing file name. A
// file part (after the last '/') of fewer than 9 characters comes back as
// it is. Otherwise for n = 1 ... 10000 the candidate is the file part's
// first 7 - digits(n) characters, "^" and n; the first candidate whose
// ".dwg" file `exists` denies is taken, without its extension; when every
// candidate exists the last one is left, with ".dwg". The folder part stays
// in front and is where the candidates are looked for.
std::string make_unique_drawing_name(std::string_view file_name, const std::function<bool(const std::string&)>& exists);
// The same against the file system.
std::string make_unique_drawing_name(std::string_view file_name);
