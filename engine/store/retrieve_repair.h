// Validation and repair of a drawing being read: its state words (on the
// header area before it becomes the running state), its colours, and after
// the data blocks are in, its views, entities, level names and fonts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/store/drawing_file.h"
#include "engine/window/palette.h"

// Header word n (1-based) of a header area, as an integer or a real.
std::int32_t& header_at(HeaderArea& header, int word);
float header_real(const HeaderArea& header, int word);
void set_header_real(HeaderArea& header, int word, float value);

// Header words of the tables and texts checked here.
namespace header_word {
inline constexpr int work_view = 1621;
inline constexpr int model_view = 1352;
inline constexpr int screen_min = 1360;  // then screen_max: 4 words
inline constexpr int views_mark = 1601;
inline constexpr int weights_mark = 1857;
inline constexpr int zoom_windows = 1958;  // the count, then ten windows of nine words
inline constexpr int colour_marks = 2113;
inline constexpr int colour_names = 2115;
inline constexpr int colours_low = 2211;
inline constexpr int colours_high = 2219;
inline constexpr int variable_count = 1750;
inline constexpr int variable_names = 1751;
inline constexpr int prefix_text = 1642;
inline constexpr int suffix_text = 1652;
inline constexpr int drawing_date = 2447;
inline constexpr int text_font = 353;
inline constexpr int redraw_request = 373;
}  // namespace header_word

// The variable count that means "no variables", and the largest count the
// names area holds.
inline constexpr std::int32_t NO_VARIABLES = 151;
inline constexpr std::int32_t MOST_VARIABLES = NO_VARIABLES + 105;

// The character words of a drawing of the other byte order that are
// checked as texts: the marks of the view and weight tables and the colour
// marks and names. Swapped before the checks, so that they see the texts.
void swap_reversed_table_texts(HeaderArea& header);
// The other character words of the header area: the saved variable names
// (after their count was checked) and the dimension prefix and suffix.
void swap_reversed_modal_texts(HeaderArea& header);

// Gives every state word outside its range its default.
void validate_state_words(HeaderArea& header);

// The drawing's colours reconciled with the running palette: the header's
// colour words are updated, `palette` is what the palette becomes and
// `names` the colour-name list of the menus.
struct ColourReconciliation {
  std::array<std::int32_t, PALETTE_COLOURS> palette{};
  std::string names;
};
ColourReconciliation reconcile_colours(HeaderArea& header);
// Whether a drawing's background (colour 1) and foreground (colour 2),
// 0xRRGGBB, change places: the background is the one of the two that
// differs more in brightness from the drawing colours 3-8 (`others`), so
// that they stay readable on it. Touches no shared words.
bool background_exchanged(std::int32_t background, std::int32_t foreground, const std::int32_t (&others)[6]);

// What the repairs after the load know of the file.
struct LoadedDrawing {
  bool reversed = false;  // its character words are in the other byte order
  std::int32_t release = 0;  // its release, major x 256 + minor
  std::int32_t entry_date = 0;  // the save date of its directory entry
};

// The repairs after the data blocks are in: views, entities (renumbered and
// checked; damaged ones become type 51), level names, user fonts. status
// becomes -4 when something damaged was found (message then says what),
// -3 when the conversion of an older drawing failed.
void repair_loaded_drawing(const LoadedDrawing& drawing, std::int32_t& status, std::string& message);

// The next-free offset (2 for an empty page to size + 1 for a full one) a
// data page of `size` words is given from its next-free word and its free
// count in the directory: the later of the two where each is sound, so that
// new data never lands on data either of them protects; size + 1 (no room)
// when neither is. Touches no shared words.
std::int32_t agreed_next_free(double page_next_free, std::int32_t free_count, std::int32_t size);

// The data blocks of the drawing file that could not be read (numbers from
// 0, as the page directory counts blocks) came in as zero words. Data pages
// whose first block was lost get their next-free word back from the
// directory; every entity with a header, data or view record in a lost
// block becomes type 51 (flag 22 set), and those entities are counted in
// `message` with status -4. For a drawing still in the 6-word layout only
// the blocks are counted. Walks every entity.
void mark_entities_in_lost_blocks(std::vector<std::int32_t> blocks, bool old_layout, std::int32_t& status,
                                  std::string& message);

// Seam: with false, the retrieve's walk takes every line the whole road of
// unpacking, checking, repairing and packing its header, as it takes every
// other entity; the tests compare the two roads. True from the start.
void set_lines_checked_in_packed_words(bool on);
