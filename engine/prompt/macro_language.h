// The macro language's own routines that the interpreter and its statements
// share: arguments, names, values, string expressions, key texts and the
// run copy's blank removal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Macro error codes (MACRUN.error) and their texts.
enum MacroError : std::int32_t {
  MACRO_BAD_SYNTAX = 1,
  MACRO_UNDEFINED_VARIABLE = 2,
  MACRO_VARIABLE_DIGIT = 3,
  MACRO_VARIABLE_TOO_LONG = 4,
  MACRO_STRING_TOO_LONG = 5,
  MACRO_UNDEFINED_STRING = 6,
  MACRO_NEEDS_QUOTES = 7,
  MACRO_BREAK_OUTSIDE_LOOP = 8,
  MACRO_LABEL_NOT_FOUND = 9,
  MACRO_READ_FAILED = 10,
  MACRO_WRITE_FAILED = 11,
  MACRO_WRONG_ENTITY_TYPE = 12,
  MACRO_UNDEFINED_COMMAND = 13,
  MACRO_BAD_POINTER = 14,
};
// The text of error `code` (1-14); empty for any other code.
std::string_view macro_error_text(std::int32_t code);

// The most a statement carries: arguments and output variables.
constexpr std::size_t MACRO_MAX_ARGUMENTS = 30;
constexpr std::int32_t MACRO_MAX_OUTPUTS = 16;
constexpr std::int32_t MACRO_MAX_VARIABLES = 100;
constexpr std::int32_t MACRO_MAX_STRINGS = 50;
constexpr std::int32_t MACRO_MAX_REPEATS = 10;
constexpr std::size_t MACRO_LINE_CHARS = 80;
// A string holds as much as a statement line can: a file name kept in one
// names the file whole.
constexpr std::size_t MACRO_STRING_CHARS = MACRO_LINE_CHARS;
// The width of a string's value in the console's dump and error lines.
constexpr std::size_t MACRO_STRING_SHOWN = 32;

// split_arguments: `text` cut at every comma outside single quotes, each
// piece cut to 80 characters; an empty text gives one empty argument. More
// than 30 pieces: error 1 and false. Writes MACRUN.error.
bool split_arguments(std::string_view text, std::vector<std::string>& arguments);

// Clears the run state a macro starts with: no variables (values 0), strings,
// open loops, key text, collected points, set binding or pending actions,
// and no hand-off to come back to. Writes MACRUN.
void clear_macro_run_state();

// check_name_start: false with error 3 when `name` begins with a digit.
bool check_name_start(std::string_view name);
// pack_variable_name: the slot (0-based) of variable `name`, appended with
// value 0 when new; -1 with error 4 for 5 or more characters, error 1 for
// an empty name or a full table. Writes MACRUN.
std::int32_t pack_variable_name(std::string_view name);
// The name word of `name` (1-4 characters), right-justified over zero
// bytes in storage order. Touches no shared words.
std::int32_t packed_name_word(std::string_view name);
// check_name_start, then pack_variable_name: an output variable's slot, -1
// on error. Counts the statement's outputs: the 17th gives error 1.
std::int32_t output_variable(std::string_view name);
// Starts a statement's count of output variables.
void reset_output_count();

// find_string_slot: the slot of string `name` ('$' and up to 4 characters),
// appended blank when new; -1 with error 5 for 6 or more characters, error
// 1 for a full table. Writes MACRUN.
std::int32_t find_string_slot(std::string_view name);
// The value of string slot `slot` without trailing blanks.
std::string string_value(std::int32_t slot);
// Stores `value` in string slot `slot`, blank-padded (a statement's text
// always fits; anything longer is cut to MACRO_STRING_CHARS).
void set_string_value(std::int32_t slot, std::string_view value);

// evaluate_string_expression: a $name or a quoted literal, or two of them
// joined by the last "//", kept whole however long the two are together.
// False with errors 5-7. Writes MACRUN.error.
bool evaluate_string_expression(std::string_view text, std::string& result);

// A numeric expression: false (the error left by the evaluator, 2 for an
// unknown name, else 1) when it fails. Reads and writes MACRUN.
bool evaluate_value(std::string_view text, float& value);
// evaluate_value_list: arguments [first, first + count) evaluated in
// order; a missing argument or any failure gives error 2 and false.
bool evaluate_value_list(const std::vector<std::string>& arguments, std::size_t first, std::size_t count,
                         std::vector<float>& values);

// One key of a command statement's key text from 0-based `position`, which
// moves past what was taken: '<' is Enter (13), '|' and a letter its
// control code, '|@' 0, '|[' 27, '||' 28, '|]' 29, '|^' 30, '|_' 31, '|'
// and any other character that character, a '|' at the end itself.
std::int32_t command_key_at(std::string_view keys, std::size_t& position);

// A line of a macro file as its run-copy record: its first 80 characters
// without blanks and tabs outside a brace group or a quoted literal,
// blank-padded to 80.
std::string run_copy_record(std::string_view line);

// The statement lines that recording key `code` writes after `last_code`;
// `box_keys` are the keystrokes of the menu box played by code 131 (none
// when no box was clicked). Touches no shared words.
std::vector<std::string> recorded_lines(std::int32_t code, std::int32_t last_code, const std::string* box_keys);

// Where a macro's first comparison operator lies in `text` and its length
// (0 when none), testing "<=", ">=" and "<>" before '<', '>' and '='.
struct Comparison {
  std::size_t at = 0;
  std::size_t length = 0;
};
Comparison find_comparison(std::string_view text);
// Whether `left` `op` `right` holds for the operator text `op`.
bool compare_values(std::string_view op, float left, float right);
