// System Modals (link 24): menu display, tolerances, decimal places,
// crosshairs, the tablet menu overlay, the grid, auto save and the colour
// map file, with the rules each key-in is checked by.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// ---- Key-in rules (touch no shared words) -------------------------------------------

// What a key-in leads to: the value to store, an entry error for link 50
// (0 none) and whether the form is shown again with the stored value.
struct KeyInOutcome {
  std::int32_t value;
  std::int32_t entry_error;
  bool ask_again;
};
// Decimal places: negative gives error 23; 15 or more stores 14 and asks again.
KeyInOutcome decimal_places_outcome(std::int32_t keyed);
// Small crosshairs: below 5 stores 5, above 50 stores 50, and asks again.
KeyInOutcome crosshair_size_outcome(std::int32_t keyed);

// The grid definition: spacing x, y; display spacing x, y; scale
// spacing x, y.
enum class GridCheck {
  ok,
  not_positive,  // a value of 0 or less: entry error 24
  below_spacing,  // "The Grid Display and Scale Must/" "At Least Be Equal To The Grid/" "Spacing"
  not_multiple,  // "The Grid Display and Scale Must/" "Be A Multiple Of The Grid/" "Spacing"
};
// Checks the six values in single precision: the display and scale
// spacings (3 and 5 against 1, 4 and 6 against 2) must be at least their
// spacing and within 0.0001 of a whole multiple of it. `check_positive`
// also refuses values of 0 or less first.
GridCheck check_grid_spec(std::span<const float, 6> values, bool check_positive);

// The display kind a "Grid Display" item gives: 1 "Do Not Display", 2
// "Display Points", 3 "Display Lines" (0); a fourth item 3.
std::int32_t grid_display_kind(std::int32_t item);

// ---- File names (touch no shared words) ---------------------------------------------

// A keyed file name is refused above 28 characters.
inline constexpr std::int32_t MOST_FILE_NAME_CHARS = 28;
// `name` with `extension` (".tab", ".clr") appended unless it is at least 5
// characters long and ends in it, lower or upper case.
std::string with_extension(std::string_view name, std::string_view extension);
// The path of a tablet overlay: the patterns folder, "/" and the name for a
// public overlay when the folder is set, else the name; ".tab" appended as
// above.
std::string overlay_file_path(std::string_view name, bool public_overlay, std::string_view patterns_folder);

// ---- The tablet overlay (touch no shared words) -----------------------------------

// Corners (x1, y1) upper left, (x2, y2) upper right, (x3, y3) lower right
// in window pixels with y upwards. Badly placed: y3 < y2, y3 < y1,
// x1 >= x2 or x1 >= x3.
bool overlay_corners_well_placed(const std::int32_t (&corners)[6]);
// The skew (a, b, c, d) of well-placed corners: a = (y2 - y1) / (x2 - x1),
// b = y1 - x1 a, c = (x3 - x2) / (y3 - y2), d = x2 - y2 c. False (skew
// untouched) when y3 equals y2, which would divide by 0.
bool overlay_skew(const std::int32_t (&corners)[6], float (&skew)[4]);
// Writes the overlay into a settings block: word 71 real 0.0, word 72 the
// public flag, word 73 the name length capped at 32, words 13-20 the name
// cut to 32 and blank-padded, words 80-82 the corners as x + 65536 y with x
// and y taken as unsigned 16-bit values.
void write_overlay_settings(std::span<std::int32_t, 128> block, std::string_view name, bool public_in_folder,
                            const std::int32_t (&corners)[6]);

// ---- The colour map file --------------------------------------------------------

// One line of a colour map file.
struct ColourMapLine {
  std::int32_t rgb;  // red x 65536 + green x 256 + blue
  std::string name;  // empty: the line gave no name and the old one stays
};
// Reads one colour line (the colour map file's and the colour definition
// file's): three integers 0-255 of at most 3 digits (red, green, blue),
// separated by blanks or tabs, then the name from the fourth word on.
// Control characters and "*" (the separator of the colour menus' list)
// become blanks in the name; it is cut to 24 characters and loses its
// trailing blanks. The line is taken as its first 100 characters, without
// a final carriage return. False with `error` (at most 34 characters, from
// "line n") when the line has fewer than three values or one is not such an
// integer. Touches no shared words.
bool read_colour_line(std::string_view line, std::int32_t line_number, ColourMapLine& out, std::string& error);
// A colour map file read: at most 16 lines; `error` is empty when every
// line was sound, else it says in one message line (at most 34
// characters) which line failed and why, and nothing may be applied.
struct ColourMapFile {
  std::vector<ColourMapLine> lines;
  std::string error;
};
// Reads a colour map text: per line three blank-separated integers 0-255
// (red, green, blue) and the name from the fourth word to the last
// non-blank, cut to 24 characters. A value outside 0-255, a value that is
// no integer or longer than 3 columns, or fewer than three values refuse the
// whole file. Lines after the 16th are not read; blank lines at the end are
// ignored. Touches no shared words.
ColourMapFile parse_colour_map_text(std::string_view text);
// The 16 lines of the current colour map: red, green and blue of each name's
// map word as three 3-column integers each followed by a blank, then the
// name without trailing blanks. Reads SYSMOD.
std::string colour_map_file_text();
// Applies a colour map read without an error: line k sets the map word of
// name k and, when it gives one, name k; then rebuilds the colour-name list.
// Writes SYSMOD.palette_low, SYSMOD.palette_high, SYSMOD.colour_names.
void apply_colour_map(const ColourMapFile& file);

// The worker itself, set_system_modals, is declared with the other modal
// commands (engine/modals/modal_commands.h).
