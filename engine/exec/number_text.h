// Numbers and their display texts: integers and reals to text, keyed-in
// text to numbers (with user variables and expressions), and the date and
// time with their display form.
//
// inasc   integer to left-justified text
// flasc   real to text, the separator by setting
// flasc2  real to text, "." or ","
// flasc4  real to text without trailing zeros
// flasc3  angle to degrees, minutes and seconds
// pconv   singles to doubles and back
// chnum   keyed-in text to a number
// datim   packed local date and time
// dtbcd   display text of a packed date and time
//
// A prompt record is a 32-bit character count (host order) followed by the
// characters. The routines that write one never write past the record: the
// text is cut at the record's size or at its own maximum, whichever is less.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The count and the text of a prompt record.
std::int32_t prompt_record_count(std::span<const char> record);
std::string_view prompt_record_text(std::span<const char> record);

// ---- Integer to text -------------------------------------------------------------
// inasc, integer to text: left-justified decimal text into the record;
// returns the count. Touches no shared words.
std::int32_t inasc(std::int32_t value, std::span<char> record);
void format_int_text(std::int32_t value, std::int32_t& count, std::span<char> text);
// Right-justified in width characters, "0"-padded (-42 in width 5: -0042);
// a number longer than width gives the first width characters of its text.
void ascii(std::int32_t value, std::int32_t width, std::span<char> text);

// ---- Real to text ------------------------------------------------------------------
// flasc, real to text: at most 20 characters; "0" before the separator
// below 1; the separator by SYSMOD.decimal_separator (0 ".", 1 ",",
// otherwise that character code). Reads SYSMOD.
void flasc(float value, std::int32_t decimals, std::span<char> record);
// flasc with "." whatever the separator setting: numbers of text files that
// other programs read, where "," separates the values. Touches no shared
// words.
void flasc_point(float value, std::int32_t decimals, std::span<char> record);
// flasc2, real to short text: at most 16 characters; "0" before the
// separator only with 0 decimals; "." for separator setting 0, "," otherwise.
// Reads SYSMOD.
void flasc2(float value, std::int32_t decimals, std::span<char> record);
// As flasc2 with "0" always; a fraction or feet-and-inch text when
// SYSMOD.data_display_mode is above 0.
void format_real_display_text(float value, std::int32_t decimals, std::span<char> record);
// flasc4, real to text without trailing zeros: flasc, then the zeros after
// the separator dropped (1.000: "1."). Reads SYSMOD.
void flasc4(float value, std::int32_t decimals, std::span<char> record);
// flasc4 without a trailing separator (1.000: "1").
void format_real_trim_zeros(float value, std::int32_t decimals, std::span<char> record);
// flasc3, angle to text: degrees as degrees^minutes'seconds" (12.5:
// 12^30'0"). Touches no shared words.
void flasc3(float angle, std::span<char> record);
// pconv, precision conversion: direction != 0 rounds doubles to singles; 0
// widens singles to doubles through their 8-digit text, so that 0.1f
// becomes 0.1. Touches no shared words.
void pconv(float* singles, double* doubles, std::int32_t n, std::int32_t direction);

// ---- Text to number ------------------------------------------------------------------
// chnum, text to number: the number in the first n characters of text, a
// plain number or an expression; "!NAME" reads user variable NAME;
// "expression!NAME" also stores the value as NAME (the text is blanked from
// the "!" on and n becomes the position before it). An unusable text sets n to -99 and real
// to the number read before the fault. `real` holds on entry the previous
// value of the field being keyed (the "@" of an expression).
// Reads ADCOM (word size), VARTAB and the macro variables. Writes VARTAB on
// an assignment, and SYSMOD.drawing_modified when it adds a name.
void chnum(std::span<char> text, std::int32_t& n, float& real, std::int32_t& integer);
// Index (1-based) of the user variable stored under the packed name, 0 when none.
std::int32_t find_user_variable(std::int32_t name_word);
// A user-variable name of up to four characters, right-justified over
// blanks in its word. Touches no shared words.
std::int32_t pack_user_name(std::string_view name);
// Stores a user variable, appending a new name while the table has room
// (a full table refuses the name). Writes VARTAB, SYSMOD.drawing_modified.
void store_user_variable(std::int32_t name_word, float value);
// The number of user variables stored. Reads VARTAB.
std::int32_t user_variable_count();

// ---- Dates and times -------------------------------------------------------------------
// datim, date and time now: words[0] = day + month * 32 + year * 512,
// words[1] = hour * 100 + minute, from the local clock. Touches no shared
// words.
void datim(std::span<std::int32_t, 2> words);
// dtbcd, date and time text: the 20-position display form of a packed date
// and time, month first unless the INTERNATIONAL_DATE setting begins with
// TRUE (read once a run). Touches no shared words.
void dtbcd(std::span<const std::int32_t, 2> words, std::span<char> text);
// Whether the INTERNATIONAL_DATE setting begins with TRUE (day before
// month), read once a run.
bool international_date_style();
// The same in a given style.
void write_date_time_text(std::span<const std::int32_t, 2> words, std::span<char> text, bool international);
