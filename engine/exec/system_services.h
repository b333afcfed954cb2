// Local date and time, waiting, the program's version texts and the text of
// the last system error.
#pragma once

#include <cstdint>
#include <span>

// words = day, month, year (four digits) of the local date.
void get_local_date(std::span<std::int32_t, 3> words);
// words = hour, minute, second of the local time.
void get_local_time(std::span<std::int32_t, 3> words);
// Both from one reading of the clock, so that the date and the time belong
// together when midnight passes between them.
void get_local_date_time(std::span<std::int32_t, 3> date, std::span<std::int32_t, 3> time);
// Waits n / 1000 milliseconds (integer division): below 1000 not at all.
void sleep_microseconds(std::int32_t n);

// The program's file version, zero-terminated (cut to fit the field).
void get_file_version(std::span<char> text);
// The same, blank-padded to the field.
void get_file_version_text(std::span<char> text);
// The program's build date, zero-terminated (cut to fit the field).
void get_build_date(std::span<char> text);
// The same, blank-padded to the field.
void get_build_date_text(std::span<char> text);
// error = the last system error number; text = its message, at most the
// field's length, zero-padded when shorter (no terminator when it fills it).
void get_errno_text(std::int32_t& error, std::span<char> text);
