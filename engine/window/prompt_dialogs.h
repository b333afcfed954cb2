// The dialogs and message boxes the prompt layer shows in dialog mode.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The "Menu Title" list box: the caption, one item per option of a
// '*'-separated list of `count` options, and the buttons "Done" and
// "Cancel". Returns the 1-based item, 0 for Done with no item selected, -1
// for Cancel. The fixed form has a list of fixed height; the other sizes the
// list to the options.
std::int32_t show_list_menu(std::string_view caption, std::int32_t count, std::string_view options);
std::int32_t show_list_menu_long(std::string_view caption, std::int32_t count, std::string_view options);

// The "Prompt Title" yes/no box with the current message (CMDSTA.last_prompt)
// as caption: sets CMDSTA.reply to 1 for "Yes", 2 for "No" or closed (and
// without a window system), and CMDSTA.key_status to -1.
void ask_yes_no(std::string_view question);

// Warning boxes captioned "CAD Vek" with the warning icon and OK. The lines
// box breaks the line at every '/' of its text (at most 255 characters); the
// records box shows the joined records (at most 511 characters) with their
// line breaks already made by the caller. Without a window system the lines
// go to the console.
void show_warning_lines(std::string_view text);
void show_warning_records(std::string_view text);

// The generated form dialogs ("1 Input Box" to "12 Input Box", "1 Show Box"
// to "12 Show Box") with the current message as caption: each label with
// its trailing blanks removed and " =" appended, and its value. They return
// 1 without showing anything when the form has more than 12 fields, else 0.
// The input dialog reads each edit box as a number when it loses the focus
// and, on OK, returns the values by the editors' numbering of integer and
// real fields; it sets CMDSTA.key_status and CMDSTA.reply as the in-line
// editor does. The show dialog returns nothing in the arrays. The input
// dialog opens with the focus in field `focus_field` (from 1), or on OK
// when that is past the last field. Its OK refuses, naming it, a field
// offered without a value and still empty, unless its bit (f-1) is set in
// `may_stay_empty`, it is read-only, or it is one of several fields that
// end the form; a field takes its whole text when it gets the focus.
std::int32_t show_input_form(std::int32_t* descriptor, const std::int32_t* ints_in, const float* reals_in,
                             std::int32_t* ints_out, float* reals_out, std::int32_t focus_field = 1,
                             std::uint32_t may_stay_empty = 0);
std::int32_t show_values_form(std::int32_t* descriptor, const std::int32_t* ints_in, const float* reals_in,
                              std::int32_t* ints_out, float* reals_out);
// Whether the input dialog shown last was left by its Done button. Done,
// Escape and the close box all leave it as the back key does; a question
// whose back key takes work back (the chained delta line) reads the Done
// button as the done key. False after any other answer.
bool form_left_by_done_button();

// The "Enter numbers and/or " dialog with `caption` as its caption and an
// edit box of at most 100 characters: OK returns 1 with the typed text,
// Cancel returns 0.
std::int32_t ask_number_list(std::string_view caption, std::string& text);

// Reads a comma-separated list of numbers and ranges a-b into 1024 flags:
// all cleared, then flag k set to 1 for every listed k and every k of a
// range (a range a-b with a above b sets none). Returns 1, leaving every
// flag cleared, when a number lies outside 0..1023 or the text is no such
// list, else 0. A text of blanks reads as the number 0.
// Touches no shared words.
[[nodiscard]] std::int32_t parse_number_ranges(std::string_view text, std::span<std::int32_t, 1024> flags);
