// System Modals (link 24).
//
//   key-in rules      decimal places, crosshair size, grid definition
//   file names        the overlay path and the extension rule
//   tablet overlay    corners, skew, the settings-block words
//   colour map file   reading, writing and applying ".clr" files
//   the command       set_system_modals and its steps
#include "engine/modals/system_modals.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "engine/construct/block_conwrk.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_autosv.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/command_entries.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/preferences_file.h"
#include "engine/exec/return_to_menu.h"
#include "engine/exec/status_page.h"
#include "engine/exec/text_utils.h"
#include "engine/files/file_kind_listings.h"
#include "engine/files/tablet_cells.h"
#include "engine/modals/colour_names.h"
#include "engine/modals/display_options.h"
#include "engine/modals/modal_commands.h"
#include "engine/modals/modal_menus.h"
#include "engine/modals/modal_status_lists.h"
#include "engine/prompt/block_digsta.h"
#include "engine/prompt/digitizer_setup.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/text_keyin.h"
#include "engine/store/file_utilities.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file.h"
#include "engine/views/block_zoommd.h"
#include "engine/window/device_palette.h"
#include "engine/window/modal_dialogs.h"
#include "platform/units/units.h"

// ---- Key-in rules ---------------------------------------------------------------------

KeyInOutcome decimal_places_outcome(std::int32_t keyed) {
  // The outcome holds the value to store, the entry error code (0 for none) and whether to ask
  // again. A negative count gives error 23, on which decimal_places leaves through entry_error
  // before it stores anything.
  if (keyed < 0) return {0, 23, false};
  // Too large a count is cut, not refused: 20 stores 14 and the question comes again, now offering
  // 14 as the current value.
  if (keyed >= 15) return {14, 0, true};
  return {keyed, 0, false};
}

// Keeps the size within 5 to 50 without an entry error. Keying 3 stores 5 and keying 80 stores 50,
// and in both cases the question is asked again so the user sees the value that was taken.
KeyInOutcome crosshair_size_outcome(std::int32_t keyed) {
  if (keyed < 5) return {5, 0, true};
  if (keyed > 50) return {50, 0, true};
  return {keyed, 0, false};
}

// Values 1 and 2 are the two spacings; the other four must each be a whole multiple of one of
// them. The first rule broken decides the result. The positive check is written as !(x > 0) so
// that a NaN fails it too.
GridCheck check_grid_spec(std::span<const float, 6> v, bool check_positive) {
  if (check_positive)
    for (float x : v)
      if (!(x > 0.0f)) return GridCheck::not_positive;
  // Values 3 and 5 are checked against 1, values 4 and 6 against 2.
  constexpr int AGAINST[4][2] = {{2, 0}, {4, 0}, {3, 1}, {5, 1}};
  // The pairs hold zero-based places: value 3 then 5 against spacing 1, then value 4 and 6 against
  // spacing 2. When several pairs are wrong, the earliest in this order picks the message shown.
  for (const auto& [value_at, spacing_at] : AGAINST) {
    const float value = v[static_cast<std::size_t>(value_at)];
    const float spacing = v[static_cast<std::size_t>(spacing_at)];
    // This test comes before the one on the spacing itself, so a value of -1 with a spacing of 0
    // is reported as below_spacing, while 1 with a spacing of 0 is reported as not_multiple.
    if (value < spacing) return GridCheck::below_spacing;
    // A spacing of 0 or less (from the sheet, which skips the positive
    // check) has no multiples to test against.
    if (!(spacing > 0.0f)) return GridCheck::not_multiple;
    // The small addition makes up for float division landing just under a whole number: 2.99999
    // would truncate to 2, but becomes 3.00004 and truncates to 3.
    const float ratio = value / spacing + 0.00005f;
    // A ratio outside the 32-bit range must not reach the cast below, where the conversion would
    // be undefined. The negated comparison also turns away a NaN.
    if (!(ratio < 2147483647.0f)) return GridCheck::not_multiple;
    const auto n = static_cast<float>(static_cast<std::int32_t>(ratio));
    // The tolerance is absolute, in the units of the values. For 0.75 over 0.25, n is 3 and the
    // difference is 0, which passes; for 0.8 over 0.25, n is again 3, but 0.75 misses 0.8 by 0.05
    // and fails.
    if (std::fabs(n * spacing - value) > 0.0001f) return GridCheck::not_multiple;
  }
  return GridCheck::ok;
}

// The stored kinds do not follow the menu order of grid_display: "Do Not Display" is 1, "Display
// Points" 2 and "Display Lines" 0. An item outside 1 to 3 gives kind 3, which run_sheet treats
// apart when it decides on the palette.
std::int32_t grid_display_kind(std::int32_t item) {
  switch (item) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 0;
    default: return 3;
  }
}

// ---- File names -----------------------------------------------------------------------

std::string with_extension(std::string_view name, std::string_view extension) {
  // The ending is compared with the extension as given and in capitals only. "plate.TAB" is left
  // as it is, but "plate.Tab" becomes "plate.Tab.tab".
  std::string upper(extension);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The length of 5 asks for at least one character before a four-character extension, so a bare
  // ".tab" counts as a name and gets the extension added. The second length test keeps the substr
  // start from wrapping below zero.
  const bool ends = name.size() >= 5 && name.size() >= extension.size() &&
                    (name.substr(name.size() - extension.size()) == extension ||
                     name.substr(name.size() - extension.size()) == upper);
  std::string out(name);
  if (!ends) out += extension;
  return out;
}

// The folder is put in front only for a public overlay and only when one is set. With the folder
// "pat", the public name "legs" gives "pat/legs.tab" and the private one "legs.tab".
// overlay_corner tests the same condition for the flag it stores, so the two must change together.
std::string overlay_file_path(std::string_view name, bool public_overlay, std::string_view patterns_folder) {
  std::string path;
  if (public_overlay && !patterns_folder.empty()) {
    path = patterns_folder;
    path += '/';
  }
  // The extension rule looks at the keyed name, not at the folder.
  return path + with_extension(name, ".tab");
}

// ---- Tablet overlay -----------------------------------------------------------------

bool overlay_corners_well_placed(const std::int32_t (&c)[6]) {
  // Y grows downwards here, so the lower right corner may not have a smaller y than either upper
  // corner, and the upper left must lie strictly left of both others. Equal y values pass this
  // test; overlay_skew then refuses y3 == y2.
  const std::int32_t x1 = c[0], y1 = c[1], x2 = c[2], y2 = c[3], x3 = c[4], y3 = c[5];
  return !(y3 < y2 || y3 < y1 || x1 >= x2 || x1 >= x3);
}

// Describes two edges as straight lines: the top edge as y = x * skew[0] + skew[1] and the right
// edge as x = y * skew[2] + skew[3]. Corners (100, 50), (500, 60) and (510, 360) give 0.025 and
// 47.5 for the top, and about 0.0333 and 498 for the right.
bool overlay_skew(const std::int32_t (&c)[6], float (&skew)[4]) {
  const auto x1 = static_cast<float>(c[0]), y1 = static_cast<float>(c[1]);
  const auto x2 = static_cast<float>(c[2]), y2 = static_cast<float>(c[3]);
  const auto x3 = static_cast<float>(c[4]), y3 = static_cast<float>(c[5]);
  // These two differences are the divisors below. On false, `skew` is left as the caller had it.
  if (x2 == x1 || y3 == y2) return false;
  skew[0] = (y2 - y1) / (x2 - x1);
  skew[1] = y1 - x1 * skew[0];
  skew[2] = (x3 - x2) / (y3 - y2);
  skew[3] = x2 - y2 * skew[2];
  return true;
}

// Fills in its own words of the block and leaves the rest alone: the name in words 13 to 20, words
// 71 to 73, and one word for each corner in 80 to 82.
void write_overlay_settings(std::span<std::int32_t, 128> block, std::string_view name, bool public_in_folder,
                            const std::int32_t (&corners)[6]) {
  // Words are counted from 1 in this function, so word(71) is block[70]. store_crosshair_words
  // indexes the same block from 0.
  auto word = [&](int w) -> std::int32_t& { return block[static_cast<std::size_t>(w - 1)]; };
  word(71) = std::bit_cast<std::int32_t>(0.0f);
  word(72) = public_in_folder ? 1 : 0;
  // The name field holds 32 characters. A longer name is cut, and word 73 gives the length that
  // was kept, not the length keyed.
  const std::size_t length = std::min<std::size_t>(name.size(), 32);
  word(73) = static_cast<std::int32_t>(length);
  char text[32];
  // The whole field is blanked first, so a short name does not leave characters of an earlier,
  // longer one behind it. The 32 bytes cover eight words, starting at word 13.
  std::memset(text, ' ', sizeof text);
  std::memcpy(text, name.data(), length);
  std::memcpy(&word(13), text, sizeof text);
  for (int k = 0; k < 3; ++k) {
    // Each corner is packed into one word, x in the low 16 bits and y in the high 16. Going
    // through 16 unsigned bits keeps a negative x from spilling into y. Corner (300, 200) gives
    // 300 + 65536 * 200 = 13107500.
    const auto x = static_cast<std::uint32_t>(static_cast<std::uint16_t>(corners[2 * k]));
    const auto y = static_cast<std::uint32_t>(static_cast<std::uint16_t>(corners[2 * k + 1]));
    word(80 + k) = static_cast<std::int32_t>(x + 65536u * y);
  }
}

// ---- Colour map file -------------------------------------------------------------

bool read_colour_line(std::string_view line, std::int32_t line_number, ColourMapLine& out, std::string& error) {
  // A line from a file with CR LF endings still carries the CR. It goes before the cut to 100
  // characters, so that it is not taken for part of the last word.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // Each line is taken as 100 characters.
  if (line.size() > 100) line = line.substr(0, 100);
  // Clearing the result first matters twice: the colour is built up from 0 below, and a line
  // without a name must come back with an empty one.
  out = ColourMapLine{0, {}};
  constexpr std::string_view SEPARATORS = " \t";
  std::size_t p = 0;
  // Each pass takes one word between blanks or tabs, in the order red, green, blue. `p` is left at
  // the end of the word, so the next pass, or the name after the third, starts from there.
  for (int channel = 0; channel < 3; ++channel) {
    p = line.find_first_not_of(SEPARATORS, p);
    if (p == std::string_view::npos) {
      error = "line " + std::to_string(line_number) + ": fewer than 3 values";
      return false;
    }
    std::size_t q = line.find_first_of(SEPARATORS, p);
    if (q == std::string_view::npos) q = line.size();
    const std::string_view w = line.substr(p, q - p);
    std::int32_t value = 0;
    // Only digits count, so "-5" and "+5" are refused while "007" is read as 7. With three digits
    // at most, the sum cannot pass 999.
    bool digits = !w.empty() && w.size() <= 3;
    // Only a word of three characters or fewer is summed: a longer one
    // would overflow.
    for (char ch : digits ? w : std::string_view{}) {
      if (ch < '0' || ch > '9')
        digits = false;
      else
        value = value * 10 + (ch - '0');
    }
    // Catches the numbers 256 to 999 as well as words that are not numbers or are too long.
    if (!digits || value > 255) {
      // The word is cut to 8 characters and its control characters blanked so that the message can
      // be shown. With a two-digit line number the whole text is 32 characters, which fits the 34
      // that colour_file displays.
      std::string shown(w.substr(0, 8));
      for (char& ch : shown)
        if (static_cast<unsigned char>(ch) < 32 || ch == 127) ch = ' ';
      error = "line " + std::to_string(line_number) + ": \"" + shown + "\" not in 0-255";
      return false;
    }
    // Shifts the earlier channels up by 8 bits and adds this one. "255 128 0" goes 255, 65408,
    // 16744448, which is 0xFF8000, the layout colour_map_file_text takes apart again.
    out.rgb = out.rgb * 256 + value;
    p = q;
  }
  // The name is optional. Without one, out.name stays empty and apply_colour_map keeps the name
  // the colour already has.
  p = line.find_first_not_of(SEPARATORS, p);
  if (p == std::string_view::npos) return true;
  // Control characters are blanks here (a menu cannot show them, and a
  // carriage return would not read back), and so is "*", which would split
  // the name in the menus' list; the name is then cut to its field before
  // its trailing blanks go, as the stored (blank-padded) name has it.
  std::string rest(line.substr(p));
  for (char& ch : rest)
    if (static_cast<unsigned char>(ch) < 32 || ch == 127 || ch == '*') ch = ' ';
  // The first character may have been a "*" or control character that has just become a blank, so
  // the start of the name is looked for again. If nothing but blanks remains, the line counts as
  // having no name.
  const std::size_t first = rest.find_first_not_of(' ');
  if (first != std::string::npos) {
    // The name begins with a non-blank character, so the search for the last non-blank one below
    // always finds something.
    std::string name = rest.substr(first, COLOUR_NAME_CHARS);
    name.resize(name.find_last_not_of(' ') + 1);
    out.name = std::move(name);
  }
  return true;
}

// The result is all or nothing: the lines gather in a local list and move to the result only when
// every one was read, so a result with an error has no lines.
ColourMapFile parse_colour_map_text(std::string_view text) {
  ColourMapFile out;
  std::int32_t line_number = 0;
  std::vector<ColourMapLine> lines;
  std::int32_t blank_run = 0;
  for (const std::string_view line : text_lines(text)) {
    // Reading stops once there is a line for each colour. Text after that is not looked at, so
    // notes at the end of a full file do no harm.
    if (static_cast<std::int32_t>(lines.size()) >= COLOUR_COUNT) break;
    ++line_number;
    // Looks at the same 100 characters that read_colour_line keeps, so a line with text only
    // beyond them counts as empty. The CR is in the list because it has not been removed yet.
    if (line.substr(0, 100).find_first_not_of(" \t\r") == std::string_view::npos) {
      ++blank_run;
      continue;
    }
    if (blank_run > 0) {
      out.error = "line " + std::to_string(line_number - blank_run) + " is empty";
      return out;
    }
    ColourMapLine entry{0, {}};
    if (!read_colour_line(line, line_number, entry, out.error)) return out;
    lines.push_back(std::move(entry));
  }
  if (lines.empty()) {
    out.error = "no colours in the file";
    return out;
  }
  out.lines = std::move(lines);
  return out;
}

// Writes the colours in name order, in the form read_colour_line reads. apply_colour_map goes
// through colour_map_word_of_name in the same way, so a file read back puts each colour where it
// came from.
std::string colour_map_file_text() {
  std::string out;
  for (std::int32_t k = 1; k <= COLOUR_COUNT; ++k) {
    const std::int32_t rgb = colour_map_word(colour_map_word_of_name(k));
    // The masks hold each number to 255, so the text has 12 characters plus the closing zero and
    // fits in 16. A colour of 0xFF8000 is written as "255 128   0 ", followed by its name.
    char numbers[16];
    std::snprintf(numbers, sizeof numbers, "%3d %3d %3d ", (rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
    out += numbers;
    out += colour_name(k);
    out += '\n';
  }
  return out;
}

// Line k of the file sets colour k. A file with fewer lines than there are colours leaves the
// remaining colours and their names as they were.
void apply_colour_map(const ColourMapFile& file) {
  if (!file.error.empty()) return;
  std::int32_t k = 0;
  for (const ColourMapLine& line : file.lines) {
    if (++k > COLOUR_COUNT) break;
    colour_map_word(colour_map_word_of_name(k)) = line.rgb;
    if (!line.name.empty()) set_colour_name(k, line.name);
  }
  // The list is rebuilt once, after the last name is set, so that it shows the new names.
  rebuild_colour_name_list();
}

// ---- The command --------------------------------------------------------------------

namespace {

// The overlay and the colour map share unit number 21. This works because each function that opens
// the unit also closes it before it returns.
constexpr std::int32_t TABLET_UNIT = 21;
constexpr std::int32_t COLOUR_MAP_UNIT = 21;

// Steps of the command (CMDSTA.step).
enum Step : std::int32_t {
  // The numbers are the values of CMDSTA.step, and take_system_step must have a case for each step
  // other than MAIN_MENU, since an unlisted value shows the main menu. The step functions here do
  // not return OVERLAY_PICKED or COLOUR_FILE_PICKED; those two take up the command with a name
  // already in the work area.
  MAIN_MENU = 1,
  DISPLAY_TOLERANCE = 2,
  DECIMAL_PLACES = 3,
  DATA_DISPLAY_MODE = 4,
  ENTITY_HIGHLIGHTING = 13,
  CROSSHAIR_MENU = 26,
  TABLET_MENU = 27,
  OVERLAY_NAME = 28,
  // The three corner steps must stay consecutive: overlay_corner gets its corner index by
  // subtracting this one, and moves forward and back by adding or subtracting 1.
  OVERLAY_CORNER_1 = 29,
  OVERLAY_CORNER_2 = 30,
  OVERLAY_CORNER_3 = 31,
  GRID_MENU = 34,
  GRID_SPEC = 35,
  GRID_DISPLAY = 42,
  REGION_SELECT = 43,
  TABLET_SETUP = 49,
  AUTO_SAVE = 53,
  AUTO_SAVE_INTERVAL = 54,
  GRID_SNAP = 57,
  CROSSHAIR_SIZE = 58,
  MODAL_STATUS = 64,
  MODAL_BLOCK = 65,
  IMPLICIT_POINTS = 68,
  OVERLAY_PICKED = 70,
  COLOUR_MAP_MENU = 75,
  COLOUR_FILE_NAME = 76,
  COLOUR_FILE_PICKED = 77,
  COLOUR_SCOPE = 78,
  MODAL_BANNER = 99,
};

// Entry errors shown by link 50.
constexpr std::int32_t NON_POSITIVE_VALUE = 24;
constexpr std::int32_t NOT_AUTHORIZED = 33;

// Preferences the command asks before it changes them.

// Listing prompts and file kinds of the name questions.
constexpr std::int32_t LISTING_PRIVATE_OVERLAY = 73;
constexpr std::int32_t LISTING_PUBLIC_OVERLAY = 75;
constexpr std::int32_t LISTING_COLOUR_FILE = 87;
constexpr std::int32_t KIND_PRIVATE_OVERLAY = 33;
constexpr std::int32_t KIND_PUBLIC_OVERLAY = 34;
constexpr std::int32_t KIND_COLOUR_FILE = 40;

// The command's own words: the overlay being loaded and the colour-map
// direction chosen, kept across its steps.
std::int32_t overlay_public = 0;  // 0 private, 1 public overlay
// Filled one corner per step, so the six values belong together only after the third pick. Until
// then the later ones may be left from an earlier load.
std::int32_t overlay_corners[6] = {};  // x1, y1 upper left, x2, y2 upper right, x3, y3 lower right
// Set by load_overlay only after the cell file has been read, and used when the last corner is
// accepted and the settings block is written.
std::string overlay_name;  // as keyed, without folder or extension
std::int32_t colour_map_direction = 1;  // 1 output, 2 input
std::string colour_file_name;

// A slash in `text` separates the lines of the message, and `lines` is their count, so a text with
// two slashes is passed with 3.
void show_message(std::string_view text, std::int32_t lines) {
  const SlashMessage<120> m(text, lines);
  ig06(m);
}

// Does not return, so a caller's code after it is not run and the refused value is not stored. The
// step is set first so that the command takes up again at the main menu.
[[noreturn]] void entry_error(std::int32_t code) {
  CMDSTA.step = MAIN_MENU;
  go_to_link_with_option(code);
}

// Reads, changes and writes back the work file's settings block.
template <class Change>
void update_settings_block(Change change) {
  // Without an open work file there is no block to keep, and the change lives in memory only. A
  // failed read also ends here, because going on would write a block of zeros over the stored
  // settings.
  if (!work_file_is_open()) return;
  std::array<std::int32_t, 128> block{};
  if (read_work_file_blocks(0, 128, block.data()) != 0) return;
  // The whole block is written back, so the words `change` does not touch keep the values just
  // read.
  change(std::span<std::int32_t, 128>(block));
  (void)write_work_file_blocks(0, 128, block.data());  // a failed write leaves the old block
}

void store_crosshair_words() {
  update_settings_block([](std::span<std::int32_t, 128> b) {
    b[38] = ICNTL.crosshair_size;  // word 39
    b[39] = ICNTL.crosshair_mode;  // word 40
  });
}

// A file name answer: keyed (with the listing prompt set while it waits), or
// picked from a listing. Empty name with `listed` set: the listing was shown.
enum class NameAnswer { name, back, done, listed };

// `most` may not be above 256, the size of the buffer the answer is keyed into. The callers pass
// 100 and 256.
NameAnswer ask_file_name(std::int32_t listing_prompt, std::int32_t kind, std::int32_t most, std::string& name) {
  static Prompt36 question("Key In File Name");
  std::array<char, 256> text;
  text.fill(' ');
  // The listing prompt is positive only while the question waits for its answer. It is negated
  // straight afterwards, before any of the returns below, so no path leaves it set.
  SYSMOD.list_kind = listing_prompt;
  ig05a(question, most, std::span<char>(text.data(), static_cast<std::size_t>(most)));
  SYSMOD.list_kind = -listing_prompt;
  // The steps of this command read key_status alike: 0 goes back, above 0 is done, and below 0
  // means there is an answer, with its number or length in CMDSTA.reply.
  if (CMDSTA.key_status == 0) return NameAnswer::back;
  if (CMDSTA.key_status > 0) return NameAnswer::done;
  // The reply is the count of characters keyed. It is held to 0 through `most` so that the view
  // stays inside the buffer.
  std::int32_t length = std::clamp(CMDSTA.reply, 0, most);
  std::string_view typed(text.data(), static_cast<std::size_t>(length));
  typed = typed.substr(0, trimmed_length(typed));
  // An empty or blank answer asks for the listing of files instead. The callers then return their
  // own name step, so the question is still open.
  if (typed.empty()) {
    std::int32_t k = kind;
    list_files_of_kind(k);
    return NameAnswer::listed;
  }
  name = std::string(typed);
  return NameAnswer::name;
}

// The name a listing pick left in the construction work area from word 3.
std::string picked_listing_name(std::int32_t most) {
  // The bytes from the third word of the work area to its end. The length taken from the reply is
  // limited by this as well as by `most`, so the copy cannot run past the block.
  constexpr std::size_t room = sizeof(ConwrkBlock) - offsetof(ConwrkBlock, head) - 2 * sizeof(std::int32_t);
  const std::int32_t length = std::clamp<std::int32_t>(CMDSTA.reply, 0, std::min<std::int32_t>(most, room));
  std::string name(reinterpret_cast<const char*>(&CONWRK.head[2]), static_cast<std::size_t>(length));
  std::int32_t count = length;
  replace_control_chars(std::span<char>(name.data(), name.size()), count);
  return name.substr(0, trimmed_length(name));
}

// ---- Items of the main menu ----

// The Display Options menu; on to the colour-map file or back to the menu.
std::int32_t display_options() {
  return run_display_options() == DisplayOptionsEnd::COLOUR_MAP_FILE ? COLOUR_MAP_MENU : MAIN_MENU;
}

// Turns the chosen item into the step that handles it; a return of 0 ends the command. The case
// numbers follow the order of the labels, so a label inserted in the list shifts every case after
// it.
std::int32_t main_menu() {
  static Prompt36 title("System Modals");
  static OptionList<400> options(
      18,
      "Menu Display*Region Select Modal*Display Tolerance*System Decimal Places*Session Recording*Implicit Points*"
      "Entity Highlighting*Modal Banner*Crosshair Size*Tablet Management*Grid Control*Captured Variables*"
      "Data Display Mode*Reserved*Auto Save*Reserved*Display Modal Status*Display Modal Block*");
  CMDSTA.option_word = 32;
  CMDSTA.drafting_kind = 1;
  ICNTL.help_context = HELP_SYSTEM_MODALS;
  const std::int32_t item = ask_modal_menu(1, 0, 0, 0, title, options);
  switch (item) {
    case ANSWER_BACK:
    case ANSWER_DONE: return 0;
    case 1: return display_options();
    case 2: return REGION_SELECT;
    case 3: return DISPLAY_TOLERANCE;
    case 4: return DECIMAL_PLACES;
    // No step is returned after the transfer, here or in item 12. Control is not expected back; if
    // it came back, the item would run on into the next case.
    case 5: transfer_to_link(LINK_KEY_LOG_RECORDING);
    case 6: return IMPLICIT_POINTS;
    case 7: return ENTITY_HIGHLIGHTING;
    case 8:
      // In display mode 9 the banner setting is left alone and the menu is shown again.
      if (CMDSTA.display_mode == 9) return MAIN_MENU;
      ICNTL.help_context = HELP_MODAL_BANNER;
      // Switches between 0 and 1, which relies on the word holding only those two values. The
      // MODAL_BANNER step then lays the screen out for the new setting.
      SYSMOD.status_line = 1 - SYSMOD.status_line;
      SYSMOD.drawing_modified = 1;
      return MODAL_BANNER;
    case 9: return CROSSHAIR_MENU;
    case 10: return TABLET_MENU;
    case 11: return GRID_MENU;
    case 12: CMDSTA.sub_item = 5; transfer_to_link(LINK_REGION_SELECT_MODALS);
    case 13: return DATA_DISPLAY_MODE;
    case 15: return AUTO_SAVE;
    case 16: return TABLET_SETUP;
    case 17: return MODAL_STATUS;
    case 18: return MODAL_BLOCK;
    default: return MAIN_MENU;  // the reserved item shows the menu again
  }
}

std::int32_t region_select() {
  ICNTL.help_context = HELP_REGION_SELECT;
  if (ask_modal_question("Region Select Boundary On?")) {
    // Reply 1 (yes) gives 2 - 1 = 1, boundary on, and reply 2 (no) gives 0, boundary off.
    CMDSTA.region_select_boundary = 2 - CMDSTA.reply;
    SYSMOD.drawing_modified = 1;
  }
  return MAIN_MENU;
}

std::int32_t display_tolerance() {
  CMDSTA.option_word = 33;
  ICNTL.help_context = HELP_DISPLAY_TOLERANCE;
  float keyed = 0.0f;
  if (!ask_real_form(44, CMDSTA.display_tolerance, keyed)) return MAIN_MENU;
  // Written as a negated comparison so that a NaN is refused along with zero and negative values.
  // The old tolerance is still in place when the error is shown.
  if (!(keyed > 0.0f)) entry_error(NON_POSITIVE_VALUE);
  // The old value is kept for the comparison below: keying the same tolerance again costs no
  // repaint.
  const float previous = CMDSTA.display_tolerance;
  CMDSTA.display_tolerance = keyed;
  SYSMOD.drawing_modified = 1;
  if (keyed != previous) repaint_views(MAIN_MENU);
  return MAIN_MENU;
}

std::int32_t decimal_places() {
  CMDSTA.option_word = 34;
  ICNTL.help_context = HELP_DECIMAL_PLACES;
  std::int32_t keyed = 0;
  if (!ask_int_form(40, CMDSTA.display_precision, keyed)) return MAIN_MENU;
  const KeyInOutcome o = decimal_places_outcome(keyed);
  // This must come before the store: for a negative count o.value is 0, which would otherwise
  // replace the precision in use.
  if (o.entry_error != 0) entry_error(o.entry_error);
  CMDSTA.display_precision = o.value;
  SYSMOD.drawing_modified = 1;
  gru20();
  return o.ask_again ? DECIMAL_PLACES : MAIN_MENU;
}

std::int32_t implicit_points() {
  const std::int32_t item =
      ask_fixable_choice(1, 6, 0, 0, HELP_IMPLICIT_POINTS, "Implicit Points", 2,
                         "Suppress After Repaint*Define As Regular Points*", PREF_IMPLICIT_POINT, MAIN_MENU);
  if (item == 0) return MAIN_MENU;
  // Items 1 and 2 are stored as modes 0 and 1. An item of 0 means there is no choice to store, and
  // the mode keeps its value.
  ATTMOD.implicit_point_mode = item - 1;
  return MAIN_MENU;
}

std::int32_t entity_highlighting() {
  CMDSTA.option_word = 35;
  if (!set_from_menu(1, 7, 0, 0, HELP_ENTITY_HIGHLIGHTING, "Entity Highlighting", 2,
                     "Attention Indicators*Highlight With Color Change*", ATTMOD.highlight_mode, 1))
    return MAIN_MENU;
  if (ATTMOD.highlight_mode == 0) repaint_views(MAIN_MENU);
  return MAIN_MENU;
}

std::int32_t crosshair_menu() {
  const std::int32_t item = ask_modal_choice(1, 9, 0, 0, HELP_CROSSHAIR_SIZE, "Crosshair Size", 2,
                                             "Display Full Screen*Use Small Crosshairs*");
  if (item < 1 || item > 2) return MAIN_MENU;
  // Item 1 stores mode 0, full screen, and item 2 mode 1, small. Only small crosshairs go on to
  // the size question.
  ICNTL.crosshair_mode = item - 1;
  store_crosshair_words();
  return item == 1 ? MAIN_MENU : CROSSHAIR_SIZE;
}

std::int32_t crosshair_size() {
  std::int32_t keyed = 0;
  // Going back returns to the crosshair menu one level up, while done leaves for the main menu. In
  // both cases the size is unchanged.
  if (!ask_int_form(41, ICNTL.crosshair_size, keyed)) return CMDSTA.key_status == 0 ? CROSSHAIR_MENU : MAIN_MENU;
  const KeyInOutcome o = crosshair_size_outcome(keyed);
  ICNTL.crosshair_size = o.value;
  store_crosshair_words();
  return o.ask_again ? CROSSHAIR_SIZE : MAIN_MENU;
}

// ---- Tablet overlay ----

std::int32_t tablet_menu() {
  const std::int32_t item = ask_modal_choice(1, 10, 0, 0, HELP_TABLET_MANAGEMENT, "Tablet Management", 2,
                                             "Load New Private Menu Overlay*Load New Public Menu Overlay*");
  if (item < 1 || item > 2) return MAIN_MENU;
  overlay_public = item - 1;
  return OVERLAY_NAME;
}

// Reads the overlay file and asks for its corners; returns the next step.
std::int32_t load_overlay(const std::string& name) {
  if (name.empty()) return MAIN_MENU;
  if (static_cast<std::int32_t>(name.size()) > MOST_FILE_NAME_CHARS) {
    // key_status is read after the message has been shown: 0 asks for the name again, anything
    // else ends at the main menu. The other file messages in this command work the same way.
    show_message("ERROR - Invalid Character Range", 1);
    return CMDSTA.key_status == 0 ? OVERLAY_NAME : MAIN_MENU;
  }
  const std::string path = overlay_file_path(name, overlay_public == 1, engine_startup.patterns_folder);
  units::OpenSpec spec;
  spec.file = path;
  spec.status = units::Status::Old;
  spec.read_only = true;
  // The file must exist before an open is tried, and a failure of either test leaves nothing to
  // close. The close below is reached only when the unit was opened.
  if (check_file_access(path, ACCESS_EXISTS) != 0 || units::open_unit(TABLET_UNIT, spec) != 0) {
    show_message("File Cannot Be Opened", 1);
    return CMDSTA.key_status == 0 ? OVERLAY_NAME : MAIN_MENU;
  }
  // The status starts as a failure, so the load counts as good only if the reader sets it to 0.
  std::int32_t position[2] = {0, 0}, status = 1;
  // It becomes 1 again only in overlay_corner, once all three corners are accepted. Leaving the
  // corner prompts early therefore leaves no overlay in use.
  tablet_cell_table.in_use = 0;  // a load attempt ends the overlay in use
  read_cell_list_file(position, status);
  (void)units::close_unit(TABLET_UNIT);  // read only: nothing to lose
  if (status != 0) {
    static Prompt36 error("Error In Tablet Definition");
    ig01(QUESTION_AREA, error);
    key_in_numbered_form(198, FORM_MODE_SHOW, position, nullptr, nullptr, nullptr);
    return MAIN_MENU;
  }
  overlay_name = name;
  return OVERLAY_CORNER_1;
}

std::int32_t overlay_name_step() {
  std::string name;
  // With file choosers on, the name comes from a dialog and there is no listing. Cancelling the
  // dialog goes back to the tablet menu, as the back key does in the text form.
  if (ICNTL.file_choosers == 1) {
    std::string path;
    if (!choose_tablet_file(path)) return TABLET_MENU;
    name = path.substr(0, std::min<std::size_t>(trimmed_length(path), 100));
    return load_overlay(name);
  }
  const bool is_public = overlay_public == 1;
  switch (ask_file_name(is_public ? LISTING_PUBLIC_OVERLAY : LISTING_PRIVATE_OVERLAY,
                        is_public ? KIND_PUBLIC_OVERLAY : KIND_PRIVATE_OVERLAY, 100, name)) {
    case NameAnswer::back: return TABLET_MENU;
    case NameAnswer::done: return MAIN_MENU;
    case NameAnswer::listed: return OVERLAY_NAME;
    case NameAnswer::name: break;
  }
  return load_overlay(name);
}

std::int32_t overlay_corner(std::int32_t step) {
  static Prompt36 prompts[3] = {Prompt36("Indicate Upper Left Corner"), Prompt36("Indicate Upper Right Corner"),
                                Prompt36("Indicate Lower Right Corner")};
  // The corner index 0, 1 or 2, which picks the prompt and the pair of words to fill: k = 2 writes
  // overlay_corners[4] and [5].
  const std::int32_t k = step - OVERLAY_CORNER_1;
  // A positive input_on is made negative for the length of the pick and turned back right after
  // it, before the returns, so that back and done restore it too. A value of 0 stays 0.
  if (DIGSTA.input_on > 0) DIGSTA.input_on = -DIGSTA.input_on;
  ig07(prompts[k]);
  if (DIGSTA.input_on < 0) DIGSTA.input_on = -DIGSTA.input_on;
  // Going back from the second or third corner asks for the one before it again; from the first it
  // leaves for the main menu.
  if (CMDSTA.key_status == 0) return k == 0 ? MAIN_MENU : step - 1;
  if (CMDSTA.key_status > 0) return MAIN_MENU;
  // Corners count y from the top of the window, as the tablet's cells do.
  overlay_corners[2 * k] = CMDSTA.cursor_pixel[0];
  // With a window 800 high, a pick at pixel 750 is stored as 50. This is why
  // overlay_corners_well_placed expects the lower right corner to have the larger y.
  overlay_corners[2 * k + 1] = VIEWST.window_height - CMDSTA.cursor_pixel[1];
  if (step < OVERLAY_CORNER_3) return step + 1;

  float skew[4] = {};
  // The placement is tested first, and the slopes are worked out only if it passes. Since the
  // three corners are judged together, a failure asks for all of them again from the first.
  if (!overlay_corners_well_placed(overlay_corners) || !overlay_skew(overlay_corners, skew)) {
    show_message("Error In Positioning Menu Overlay", 1);
    return OVERLAY_CORNER_1;
  }
  tablet_cell_table.in_use = 1;
  std::copy(std::begin(skew), std::end(skew), tablet_cell_table.mapping);
  // The same condition as in overlay_file_path, so the stored flag says whether the folder was put
  // in front of the name when the file was opened.
  const bool in_folder = overlay_public == 1 && !engine_startup.patterns_folder.empty();
  update_settings_block(
      [&](std::span<std::int32_t, 128> b) { write_overlay_settings(b, overlay_name, in_folder, overlay_corners); });
  return MAIN_MENU;
}

// ---- Grid ----

// "On" or "Off" from the status value table.
std::string_view on_off(bool on) { return status_value_text(on ? STATUS_ON : STATUS_OFF); }

std::int32_t grid_menu() {
  static Prompt36 title("Grid Control");
  static OptionList<200> labels(
      5, padded_labels({"Grid:", "Grid Display", "Set Grid Specification", "Grid Snap:", "Grid Scale:"}));
  ICNTL.help_context = HELP_GRID_CONTROL;
  load_menu_file(1, 11, 0, 0, title, labels);
  // The labels may come from a menu file, so their count is held to the five lines that the values
  // and cases below know about.
  const std::int32_t count = std::clamp(labels.count, 0, 5);
  const std::string text = build_status_lines(std::string_view(labels.text, sizeof labels.text), count,
                                              [](std::int32_t line, std::int32_t) -> std::string {
                                                switch (line) {
                                                  case 1: return std::string(on_off(SYSMOD.grid_on == 1));
                                                  case 4: return std::string(on_off(ATTMOD.grid_snap_mode == 0));
                                                  case 5: return std::string(on_off(SYSMOD.grid_scale_off == 0));
                                                  default: return {};
                                                }
                                              });
  static OptionList<200> menu;
  // Built anew on each pass, since the text carries the current On and Off values and these change
  // between passes.
  menu = OptionList<200>(count, text);
  ig02(title, menu);
  if (CMDSTA.key_status >= 0) return MAIN_MENU;
  switch (CMDSTA.reply) {
    case 1:
      SYSMOD.grid_on = SYSMOD.grid_on == 1 ? 0 : 1;
      // The comma makes the two assignments one statement, so the condition governs both.
      // Splitting them with a semicolon would clear the second word when the grid is switched on
      // as well.
      if (SYSMOD.grid_on == 0) SYSMOD.grid_refresh[0] = 1, SYSMOD.grid_refresh[1] = 0;
      SYSMOD.drawing_modified = 1;
      // The new state is stored before the repaint, and the step handed to it is the one returned,
      // so the command goes on at the grid menu.
      repaint_views(GRID_MENU);
      return GRID_MENU;
    case 2: return GRID_DISPLAY;
    case 3: return GRID_SPEC;
    case 4: return GRID_SNAP;
    case 5: {
      const std::int32_t was = SYSMOD.grid_scale_off;
      SYSMOD.grid_scale_off = was == 0 ? 1 : 0;
      SYSMOD.drawing_modified = 1;
      // With the grid off, the scale has no effect on the screen, so the setting is only stored.
      if (SYSMOD.grid_on != 1) return GRID_MENU;
      if (was == 0) SYSMOD.grid_refresh[0] = 1, SYSMOD.grid_refresh[1] = 0;
      repaint_views(GRID_MENU);
      return GRID_MENU;
    }
    default: return GRID_MENU;
  }
}

std::int32_t grid_display() {
  const std::int32_t item = ask_modal_choice(1, 11, 2, 0, HELP_GRID_DISPLAY, "Grid Display", 3,
                                             "Do Not Display*Display Points*Display Lines*");
  if (item == ANSWER_BACK) return GRID_MENU;
  if (item == ANSWER_DONE) return MAIN_MENU;
  const std::int32_t kind = grid_display_kind(item);
  // While the grid is off the kind is just stored for later, with no repaint.
  if (SYSMOD.grid_on != 1) {
    SYSMOD.grid_display = kind;
    SYSMOD.drawing_modified = 1;
    return GRID_MENU;
  }
  // Picking the kind already in use changes nothing and shows the menu again.
  if (kind == SYSMOD.grid_display) return GRID_DISPLAY;
  // Tests the old kind, so it must come before the new one is stored. Kind 1 is "Do Not Display",
  // and coming from it sets no refresh.
  if (SYSMOD.grid_display != 1) SYSMOD.grid_refresh[0] = 1, SYSMOD.grid_refresh[1] = 0;
  SYSMOD.drawing_modified = 1;
  SYSMOD.grid_display = kind;
  repaint_views(GRID_MENU);
  return GRID_MENU;
}

// Two texts are enough because not_positive does not arrive here: grid_spec sends it to
// entry_error, and run_sheet checks without the positive test.
void show_grid_message(GridCheck c) {
  if (c == GridCheck::below_spacing)
    show_message("The Grid Display and Scale Must/At Least Be Equal To The Grid/Spacing", 3);
  else
    show_message("The Grid Display and Scale Must/Be A Multiple Of The Grid/Spacing", 3);
}

std::int32_t grid_spec() {
  static Prompt36 notice("Grid Specification");
  ICNTL.help_context = HELP_GRID_SPECIFICATION;
  ig01(MESSAGE_AREA, notice);
  float values[6];
  // The form works on a copy, so SYSMOD.grid_spec keeps its old values until the new ones have
  // passed the check.
  std::copy(std::begin(SYSMOD.grid_spec), std::end(SYSMOD.grid_spec), values);
  key_in_numbered_form(42, FORM_MODE_EDIT, nullptr, values, nullptr, values);
  // Clears the notice before the answer is looked at, so that each way out below leaves the
  // message line empty.
  ig08(CLEAR_MESSAGE_LINE);
  if (CMDSTA.key_status == 0) return GRID_MENU;
  if (CMDSTA.key_status > 0) return MAIN_MENU;
  const GridCheck c = check_grid_spec(values, true);
  if (c == GridCheck::not_positive) entry_error(NON_POSITIVE_VALUE);
  // Asking again starts from the stored specification, not from the values just refused, because
  // the step copies it afresh.
  if (c != GridCheck::ok) {
    show_grid_message(c);
    return GRID_SPEC;
  }
  std::copy(std::begin(values), std::end(values), SYSMOD.grid_spec);
  SYSMOD.drawing_modified = 1;
  if (SYSMOD.grid_on == 1) {
    SYSMOD.grid_refresh[0] = 1, SYSMOD.grid_refresh[1] = 0;
    repaint_views(GRID_MENU);
  }
  return GRID_MENU;
}

std::int32_t grid_snap() {
  const std::int32_t item =
      ask_modal_choice(1, 11, 4, 0, HELP_GRID_SNAP, "Grid Snap On/Off", 2, "C, G, And First Mouse Button*G Key Only*");
  if (item == ANSWER_BACK) return GRID_MENU;
  if (item == ANSWER_DONE) return MAIN_MENU;
  if (item >= 1 && item <= 2) {
    // Item 1 stores 0, which the grid menu shows as "On", and item 2 stores 1, shown as "Off".
    ATTMOD.grid_snap_mode = item - 1;
    SYSMOD.drawing_modified = 1;
  }
  return GRID_MENU;
}

// ---- Data display, auto save, status ----

std::int32_t data_display_mode() {
  const std::int32_t item = ask_fixable_choice(
      1, 13, 0, 0, HELP_DATA_DISPLAY_MODE, "Data Display Mode", 4,
      "Decimal*Fractions*Feet/Inches (Base In Feet)*Feet/Inches (Base In Inches)*", PREF_DATA_DISPLAY_MODE, MAIN_MENU);
  if (item == 0) return MAIN_MENU;
  // The four items are stored as 0 to 3, in the order of the menu: "Decimal" is 0 and "Feet/Inches
  // (Base In Inches)" is 3.
  SYSMOD.data_display_mode = item - 1;
  SYSMOD.drawing_modified = 1;
  gru20();
  return MAIN_MENU;
}

std::int32_t auto_save() {
  const std::int32_t item =
      ask_fixable_choice(1, 15, 0, 0, HELP_AUTO_SAVE, "Auto Save", 3,
                         "Off*Save Every N Minutes*Prompt For Saving Every N Minutes*", PREF_AUTOSAVE, MAIN_MENU);
  if (item == 0) return MAIN_MENU;
  AUTOSV.mode = item - 1;
  gru20();
  // "Off" has no interval to ask for and leaves the stamp as it was. The other two modes take a
  // new stamp and go on to the interval.
  if (item == 1) return MAIN_MENU;
  AUTOSV.stamp = autosave_stamp_now();
  return AUTO_SAVE_INTERVAL;
}

std::int32_t auto_save_interval() {
  float keyed = 0.0f;
  if (!ask_real_form(43, AUTOSV.interval, keyed)) return CMDSTA.key_status == 0 ? AUTO_SAVE : MAIN_MENU;
  // An interval under half a minute, or a NaN, is asked for again without a message. The limit is
  // the one set_up_system_modals applies at start-up, so the two need to agree.
  if (!(keyed >= 0.5f)) return AUTO_SAVE_INTERVAL;
  AUTOSV.interval = keyed;
  return MAIN_MENU;
}

std::int32_t modal_block() {
  static Prompt36 prompt("Ind Lower Left Of Modal Block");
  CMDSTA.option_word = 111;
  ICNTL.help_context = HELP_MODAL_BLOCK;
  ig07(prompt);
  // Only a picked point shows the block; back and done return to the main menu without it.
  if (CMDSTA.key_status < 0) {
    std::int32_t position[2] = {CMDSTA.cursor_pixel[0], CMDSTA.cursor_pixel[1]};
    show_system_status(position);
  }
  return MAIN_MENU;
}

// ---- Colour map file ----

std::int32_t colour_map_menu() {
  static Prompt36 title("Color MAP I/O");
  static OptionList<80> options(2, "Output The Current Color Set*Input A New Set Of Colors*");
  const std::int32_t item = ask_modal_menu(1, 1, 8, 0, title, options);
  // Going back returns to the Display Options menu, which is where this step is reached from.
  if (item == ANSWER_BACK) return display_options();
  if (item < 1 || item > 2) return MAIN_MENU;
  colour_map_direction = item;
  return COLOUR_FILE_NAME;
}

// Writes the 16 colour lines to `path`, which the caller may overwrite.
bool write_colour_map_file(const std::string& path) {
  units::OpenSpec spec;
  spec.file = path;
  spec.status = units::Status::Replace;
  if (units::open_unit(COLOUR_MAP_UNIT, spec) != 0) return false;
  const std::string text = colour_map_file_text();
  bool ok = true;
  // After the first failed write the remaining lines are skipped, but the loop runs out normally
  // so that the unit is still closed.
  for (const std::string_view line : text_lines(text)) ok = ok && units::write_text(COLOUR_MAP_UNIT, line) == 0;
  // The close stands first in the condition so that it is carried out even when a write failed. A
  // failed close also makes the result false.
  return units::close_unit(COLOUR_MAP_UNIT) == 0 && ok;
}

// The colour lines of `path`, at most 100 lines read.
bool read_colour_map_file(const std::string& path, std::string& text) {
  units::OpenSpec spec;
  spec.file = path;
  spec.status = units::Status::Old;
  spec.read_only = true;
  if (check_file_access(path, ACCESS_EXISTS) != 0 || units::open_unit(COLOUR_MAP_UNIT, spec) != 0) return false;
  std::string line;
  // The limit keeps a large file that is not a colour map from being read whole. Lines are added
  // to `text`, so the caller passes it in empty.
  for (int n = 0; n < 100 && units::read_text(COLOUR_MAP_UNIT, line) == 0; ++n) {
    text += line;
    text += '\n';
  }
  (void)units::close_unit(COLOUR_MAP_UNIT);  // read only: nothing to lose
  return true;
}

std::int32_t colour_file(const std::string& keyed) {
  if (keyed.empty()) return MAIN_MENU;
  if (static_cast<std::int32_t>(keyed.size()) > MOST_FILE_NAME_CHARS) {
    show_message("ERROR - Invalid Character Range", 1);
    return COLOUR_FILE_NAME;
  }
  const std::string path = with_extension(keyed, ".clr");
  if (colour_map_direction == 1) {
    if (check_file_access(path, ACCESS_EXISTS) == 0) {
      // An output_overwrite of 0 asks first and 2 refuses; any other value overwrites without a
      // question. Only a reply of 1 goes on, and every other answer returns to the file name.
      if (ICNTL.output_overwrite == 0) {
        static Prompt36 question("File Exists, Overwrite?");
        ig04(question);
        if (CMDSTA.key_status >= 0 || CMDSTA.reply != 1) return COLOUR_FILE_NAME;
      } else if (ICNTL.output_overwrite == 2) {
        show_message("File Exists, Overwrite Not Allowed", 1);
        return COLOUR_FILE_NAME;
      }
    }
    if (!write_colour_map_file(path)) {
      show_message("File Cannot Be Opened", 1);
      return CMDSTA.key_status == 0 ? COLOUR_FILE_NAME : MAIN_MENU;
    }
    return display_options();
  }
  std::string text;
  if (!read_colour_map_file(path, text)) {
    show_message("File Cannot Be Opened", 1);
    return CMDSTA.key_status == 0 ? COLOUR_FILE_NAME : MAIN_MENU;
  }
  const ColourMapFile file = parse_colour_map_text(text);
  if (!file.error.empty()) {
    // A bad file changes nothing: the message says where it went wrong.
    show_message("Error In Color File/" + file.error.substr(0, 34), 2);
    return MAIN_MENU;
  }
  std::int32_t palette[ENGINE_COLOURS] = {};
  // The palette is read before the map is applied so that entries without a colour map word keep
  // their present colours when it is loaded back.
  read_palette_colours(palette);
  apply_colour_map(file);
  // The 16 words are not adjacent in the palette: words 1 to 8 go to entries 0 to 7 and words 9 to
  // 16 to entries 16 to 23. Word 9, for example, lands at 16 + 9 - 9 = 16.
  for (std::int32_t w = 1; w <= 8; ++w) palette[w - 1] = colour_map_word(w);
  for (std::int32_t w = 9; w <= 16; ++w) palette[16 + w - 9] = colour_map_word(w);
  // At a display depth of 1 the palette is not loaded, but the new colours and names are still
  // kept.
  if (ICNTL.display_depth > 1) load_palette_colours(palette);
  SYSMOD.drawing_modified = 1;
  return COLOUR_SCOPE;
}

std::int32_t colour_file_name_step() {
  std::string name;
  if (ICNTL.file_choosers == 1) {
    std::string path;
    if (!choose_colour_map_file(colour_map_direction == 1, path)) return COLOUR_MAP_MENU;
    return colour_file(path.substr(0, std::min<std::size_t>(trimmed_length(path), 256)));
  }
  switch (ask_file_name(LISTING_COLOUR_FILE, KIND_COLOUR_FILE, 256, name)) {
    case NameAnswer::back: return COLOUR_MAP_MENU;
    case NameAnswer::done: return MAIN_MENU;
    case NameAnswer::listed: return COLOUR_FILE_NAME;
    case NameAnswer::name: break;
  }
  return colour_file(name);
}

std::int32_t colour_scope() {
  static Prompt36 title("Revised Color Definition");
  static OptionList<80> options(2, "Save With This Drawing Only*Save For All Your Drawings*");
  // The colours are already in use by now. Only the second item keeps them for all drawings; any
  // other answer, going back included, leaves them as they are and returns to the Display Options
  // menu.
  if (ask_modal_menu(1, 1, 5, 1, title, options) == 2) keep_colours_for_all_drawings();
  return display_options();
}

// ---- Dialog mode ----

// The command through the property sheet; false when the text menus are to
// go on at the current step instead (a rejected grid from a sheet that was
// asked for outside dialog mode).
bool run_sheet() {
  // The sheet changes the shared settings directly, so the old values are taken now, both to put
  // back a refused grid and to tell afterwards what changed.
  const std::int32_t grid_on = SYSMOD.grid_on, display = SYSMOD.grid_display, scale_off = SYSMOD.grid_scale_off;
  const std::int32_t snap = ATTMOD.grid_snap_mode;
  float spec[6];
  std::copy(std::begin(SYSMOD.grid_spec), std::end(SYSMOD.grid_spec), spec);
  bool refused = false;
  for (;;) {
    // The request is used up here, so it opens the sheet once whatever the step is. Without a
    // request, the sheet opens only at the main menu step, and any other step ends the command.
    if (ICNTL.sheet_request == 1) {
      ICNTL.sheet_request = 0;
    } else if (CMDSTA.step != MAIN_MENU) {
      CMDSTA.menu_group = 1;
      return true;
    }
    refused = run_geometry_modals_sheet(ZOOMMD.no_rescale_prompt, drawing_words.level_name_table);
    // Leaving the sheet this way ends the command before the grid check and the comparison of old
    // and new settings.
    if (CMDSTA.key_status == 0) {
      CMDSTA.menu_group = 1;
      return true;
    }
    const GridCheck c = check_grid_spec(SYSMOD.grid_spec, false);
    if (c == GridCheck::ok) break;
    show_grid_message(c);
    // Puts the whole specification back, so neither another round of the sheet nor the text menus
    // start from values that break the rule.
    std::copy(std::begin(spec), std::end(spec), SYSMOD.grid_spec);
    // Outside dialog mode the text menus take over at the current step.
    if (ICNTL.dialog_mode != 1 && ICNTL.sheet_request != 1) return false;
  }
  // A setting the preferences file fixes kept its value: said as the text
  // menus say it (the new grid shows at the next repaint).
  if (refused) {
    // Set before entry_error, which does not return.
    CMDSTA.menu_group = 1;
    CMDSTA.step = MAIN_MENU;
    entry_error(NOT_AUTHORIZED);
  }
  // A new snap mode marks the drawing as modified but does not by itself call for a repaint.
  if (ATTMOD.grid_snap_mode != snap) SYSMOD.drawing_modified = 1;
  const bool spec_changed = !std::equal(std::begin(spec), std::end(spec), std::begin(SYSMOD.grid_spec));
  // A repaint is needed when the grid went on or off, or when it is on and its look changed.
  // Changes to the look of a grid that stays off wait until it is shown.
  if (SYSMOD.grid_on != grid_on ||
      (SYSMOD.grid_on == 1 && (spec_changed || SYSMOD.grid_display != display || SYSMOD.grid_scale_off != scale_off))) {
    CMDSTA.menu_group = 1;
    CMDSTA.link = LINK_OPERATIONS_MENU;
    SYSMOD.drawing_modified = 1;
    const bool grey_before = grid_on == 1 && display == 3;
    const bool grey_now = SYSMOD.grid_on == 1 && SYSMOD.grid_display == 3;
    // Exchanging the first two palette entries twice brings them back, so it is done only when the
    // grid enters or leaves display kind 3. Doing it on each pass would undo the earlier exchange.
    if (grey_before != grey_now && black_on_white_flag == 0) {
      std::int32_t palette[ENGINE_COLOURS] = {};
      read_palette_colours(palette);
      std::swap(palette[0], palette[1]);
      load_palette_colours(palette);
    }
    repaint_views(MAIN_MENU);
    return true;
  }
  CMDSTA.menu_group = 1;
  return true;
}

// Asks step `step` of the command: the next step, 0 at the end.
std::int32_t take_system_step(std::int32_t step) {
  // Each step function returns the number of the next step, so the path through the command lies
  // in their return values and not here. The default covers MAIN_MENU and any number without a
  // case.
  switch (step) {
    case DISPLAY_TOLERANCE: return display_tolerance();
    case DECIMAL_PLACES: return decimal_places();
    case DATA_DISPLAY_MODE: return data_display_mode();
    case ENTITY_HIGHLIGHTING: return entity_highlighting();
    case CROSSHAIR_MENU: return crosshair_menu();
    case CROSSHAIR_SIZE: return crosshair_size();
    case TABLET_MENU: return tablet_menu();
    case OVERLAY_NAME: return overlay_name_step();
    // Goes on from a listing pick as if the name had been keyed, with the same limit of 100
    // characters as the name question.
    case OVERLAY_PICKED: return load_overlay(picked_listing_name(100));
    case OVERLAY_CORNER_1:
    case OVERLAY_CORNER_2:
    case OVERLAY_CORNER_3: return overlay_corner(step);
    case GRID_MENU: return grid_menu();
    case GRID_SPEC: return grid_spec();
    case GRID_DISPLAY: return grid_display();
    case GRID_SNAP: return grid_snap();
    case REGION_SELECT: return region_select();
    case TABLET_SETUP: configure_digitizer_tablet(); return MAIN_MENU;
    case AUTO_SAVE: return auto_save();
    case AUTO_SAVE_INTERVAL: return auto_save_interval();
    case MODAL_STATUS:
      ICNTL.help_context = HELP_MODAL_STATUS;
      format_system_modal_status();
      return MAIN_MENU;
    case MODAL_BLOCK: return modal_block();
    case IMPLICIT_POINTS: return implicit_points();
    case COLOUR_MAP_MENU: return colour_map_menu();
    case COLOUR_FILE_NAME: return colour_file_name_step();
    case COLOUR_FILE_PICKED: return colour_file(picked_listing_name(256));
    case COLOUR_SCOPE: return colour_scope();
    case DISPLAY_OPTIONS_STEP: return display_options();
    case MODAL_BANNER: lay_out_modal_banner(); return MAIN_MENU;
    default: return main_menu();
  }
}

}  // namespace

void set_system_modals() {
  if (ICNTL.dialog_mode == 1 || ICNTL.sheet_request == 1) {
    // A false return means a refused grid outside dialog mode. The command then goes on below with
    // the text menus, and the old specification is already back in place.
    if (run_sheet()) return;
  }
  run_modal_steps(take_system_step);
  // run_sheet sets the same value on the paths that end the command, so menu_group is 1 after
  // either form.
  CMDSTA.menu_group = 1;
}
