// Window-layer services the engine calls. Plain C++ types only: no Qt here.
//
// bell      sound the system beep
// timewait  wait a number of microseconds
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// --- Command line -------------------------------------------------------

// The argument table: entry 0 is the program name "ZovOzi", entries 1.. the
// command-line words. It holds the program name and at most
// MAX_COMMAND_WORDS words; words beyond those are not taken.
constexpr std::int32_t MAX_COMMAND_WORDS = 19;
void set_command_line(const std::vector<std::string>& args);
void get_argument_count(std::int32_t& count);
// Argument i (0 the program name), cut to 256 characters; empty when i is
// out of range.
std::string get_argument_text(std::int32_t i);
// Empties the argument table.
void release_command_line();

// --- Host answers -------------------------------------------------------

std::int32_t get_file_name_style();
std::int32_t is_windows_platform();
// 0 when the "Environment"/"Video" setting is exactly "S3", else nonzero.
std::int32_t is_video_s3();
// The display's bits per pixel (8: the layer keeps a 256-colour palette).
void get_display_depth(std::int32_t& result);

// Process environment first, then the "Environment" settings section with
// its computed defaults; a setting "%Temp%", or no TMPDIR at all, gives the
// system's temporary folder. Empty when nothing has the name.
std::string get_environment_value(std::string_view name);
// The TMPDIR value in a text field followed by one blank (the value is cut
// to field_size - 1 characters); returns the value's length.
std::int32_t get_temp_dir_field(char* field, std::int32_t field_size);

// --- Start-up and messages ----------------------------------------------

// The start-up error `number` (1-8), with `file_name` put into its text.
void show_startup_error(std::int32_t number, std::string_view file_name);
// No data folder: `file_name` is the list of the folders looked in.
constexpr std::int32_t STARTUP_ERROR_NO_DATA_FOLDER = 8;
// The usage dialog the engine shows after printing its usage text.
void show_usage_dialog();
// Shows "Debugging enabled" and turns on the debug messages.
void show_debug_enabled();
// When debug messages are on, shows the substring error with its range.
void show_substring_error(std::int32_t id, std::int32_t range_start, std::int32_t range_end, std::string_view text);
// Reads "WxH" into the main window's width and height.
void set_window_size_text(std::string_view text);
void close_window_layer();
void set_cursor_shape(std::int32_t state);
// 2 when the volume of the path only allows file-name parts of 14
// characters or fewer, 0 otherwise.
std::int32_t check_short_name_volume(std::string_view path);

// "save" and the low 16 bits of the process id in four lower-case
// hexadecimal digits: the recovery drawing's name after a crash.
std::string make_crash_drawing_name();
std::string crash_drawing_name_for(std::uint32_t process_id);

// The file the start-up options dialog writes its answers to: a private
// file (unique name, mode 0600) in the temporary folder, made at the first
// call of the run and removed when the window layer ends. Empty when it
// cannot be made.
std::string startup_answers_file();

// --- Recent drawings ----------------------------------------------------

// Adds a path ending in ".dwg" (case-sensitive) at the top of the recent
// drawings and saves the list; returns 0. Other paths: nonzero, nothing kept.
std::int32_t add_recent_drawing(std::string_view path);
// The path of the recent drawing last picked.
extern std::string recent_drawing_path;

// --- Platform services --------------------------------------------------

// bell, sound the beep: the system beep, or the console's bell character
// without a window system. Touches no shared words.
void bell();
// How many times the bell rang since the program started.
std::int32_t bells_rung();
// timewait, wait: suspends the program for n / 1000 milliseconds (cut toward
// zero; 0 only yields). Touches no shared words.
void timewait(std::int32_t microseconds);
std::chrono::milliseconds timewait_duration(std::int32_t microseconds);
// Time of day of the system clock (universal time) in seconds.
double get_clock_seconds();
double clock_seconds_at(std::chrono::system_clock::time_point when);
// The milliseconds of the current second, times 1000.
std::int32_t get_clock_micro();
// Minutes, seconds and milliseconds of the system time: "mm:ss.mmm".
std::string format_clock_text();
std::string clock_text_at(std::chrono::system_clock::time_point when);
// Shows a help topic in the program's help window (opened when needed,
// beside the main window); an empty title shows the text as a message.
void show_help_window(std::string_view title, std::string_view text);
// Lists the scalable font families; next_font_family then gives the next
// name that fits a field of `field_length` (name length + 6 at most),
// padded with blanks, and sets `at_end` once the list is used up.
void list_truetype_families();
std::string next_font_family(std::int32_t& at_end, std::int32_t field_length);
// The metrics of the menu and prompt font of the main window's context:
// line height, descent and character width in pixels (get_text_width gives
// a text's width).
std::int32_t get_line_height();
std::int32_t get_text_descent();
std::int32_t get_char_width();
// Answers for start-up questions that have one answer on this platform:
// answer_one writes 1 into `answer` (when given) and returns 1; answer_zero
// returns 0.
std::int32_t answer_one(std::int32_t* answer = nullptr);
std::int32_t answer_zero();
// A new zero-filled block holding the first `length` characters of the text
// (never past its end, none when negative) and a terminator.
std::vector<char> copy_to_global_text(std::string_view text, std::int32_t length);
// Sends at most 253 characters of the text and a carriage return and line
// feed to the debugger output (standard error here).
void debug_output_line(std::string_view text, std::int32_t length);
// The first n characters of text (none when n is negative) as one record
// on unit 65, respectively unit 16.
void write_unit65_line(std::string_view text, std::int32_t n);
void write_unit16_line(std::string_view text, std::int32_t n);
