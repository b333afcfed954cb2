// The window layer's start-up: its words, the command line it acts on, the
// saved window placement and the first-start help. Plain C++ types only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Start-up words, written once at start-up.
extern std::int32_t win9x_platform;  // always 0 here
extern std::int32_t mouse_buttons;  // buttons of the pointing device
extern std::int32_t palette_base;  // first palette index of the engine colours: 0 or 32

// How the main window first shows.
enum ShowCommand : std::int32_t { SHOW_NORMAL = 1, SHOW_MINIMIZED = 2, SHOW_MAXIMIZED = 3 };
extern std::int32_t show_command;

// The main window's position and size (0, 0, 935 x 660 until set by the
// saved placement or the command line).
extern std::int32_t window_x;
extern std::int32_t window_y;
extern std::int32_t window_width;
extern std::int32_t window_height;

// 1 after the engine turned debug messages on.
extern std::int32_t debug_messages;

// Double-byte lead-byte ranges of the ANSI and OEM character sets; an empty
// range is low 255, high 0.
struct LeadByteRange {
  std::int32_t low = 255;
  std::int32_t high = 0;
};
extern std::int32_t chinese_text;  // 1 when the "Language" setting is "Chinese"
extern LeadByteRange ansi_lead_range;
extern LeadByteRange oem_lead_range;

// True while a widget application runs (false without a display).
bool window_system_running();

// Whether the display works through a palette (set with the display depth).
bool display_has_palette();

// Brings the window layer up before the engine runs; 0 means stop now.
std::int32_t start_window_layer(const std::vector<std::string>& words);

// The host's argument words as command-line words: a word that begins with
// a double quote runs to the next one, without the quotes, and what follows
// the closing quote is a word of its own.
std::vector<std::string> split_command_words(const std::vector<std::string>& args);

// Fills the argument table from the words and sets `console` to 0 when the
// console stays ("-nodisplay", or "-console"/"-CONSOLE"), else 1. Returns 1
// when the start-up options dialog is to run ("-ntprompt" together with
// "-common" or "-COMMON", and no "-nodisplay"), else 0. Options are compared
// case-sensitively.
std::int32_t parse_command_line(const std::vector<std::string>& words, std::int32_t& console);

// Opens the console units 5, 6 and 1 on scratch files; the first failing
// status, or 0.
std::int32_t redirect_standard_units();

// "Windows"/"Main" ("x,y,width,height") and "Windows"/"Maximized".
void load_window_placement();
void save_window_placement(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, bool maximized);

// The first start's help topic (only until it was shown once).
void run_start_once();

// Reads the language setting and the lead-byte ranges.
void init_language_ranges();
// "%2x(%2x,%2x)": the second and third numbers; an empty range otherwise.
LeadByteRange parse_code_range(std::string_view text);

// Recent drawing commands 0xE110-0xE118: keeps the chosen path in
// recent_drawing_path for the frame's open command; returns 1.
std::int32_t open_recent_drawing(std::int32_t command);
// The recent drawings, newest first (at most nine).
std::vector<std::string> recent_drawings();

// Waits for window-system events and handles them.
void pump_message();

// Font family names that the family list keeps, in order, at most 5000.
void list_font_families_from(const std::vector<std::string>& names);
