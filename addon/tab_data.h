// "Display Tab Data": the raw words of one picked entity written on the
// graphics screen: its unpacked header ("EC Array"), its integer data words
// ("TAB2 Array") and its real data words ("TAB3 Array").
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The header words the listing shows: the first 34 words of ENTHDR, the
// entity tag last.
constexpr std::size_t TAB_DATA_HEADER_WORDS = 34;
// Real words in the first real column; the rest go on in a second one.
constexpr std::size_t TAB_DATA_REALS_PER_COLUMN = 30;

// One text of the listing at screen position (x, y), y up.
struct TabDataLine {
  std::int32_t x = 0, y = 0;
  std::string text;
};

// The listing of an entity whose header words, integer data and real data
// are given, below the screen's top `top`. Touches no shared words.
std::vector<TabDataLine> tab_data_lines(std::span<const std::int32_t, TAB_DATA_HEADER_WORDS> header,
                                        std::span<const std::int32_t> ints, std::span<const float> reals,
                                        std::int32_t top);

// The graphics area a listing is written in, in window pixels (y up), and
// the width and height of the screen text's characters.
struct TabDataArea {
  std::int32_t left = 0, bottom = 0, right = 0, top = 0;
  std::int32_t char_width = 1, line_height = 1;
};

// The listing brought inside `area` where the area is too small for its
// columns or its lines: the columns' distances from the first column and
// the lines' depths below the top shrink (never grow) so that the last
// column's longest text ends and the lowest line's descent stays within the
// area, a character's width from its left and right edges. Touches no
// shared words.
void fit_tab_data_lines(std::vector<TabDataLine>& lines, const TabDataArea& area);

// show_tab_data, step 1: an empty selection of any entity type, CMDSTA.step
// 6, the prompt window reset, and a pick of one entity; the selection
// enters link 222 again at step 6. Never returns.
// Writes CMDSTA.step and what eg01, eg02, repntm and ig10 write.
[[noreturn]] void show_tab_data();

// show_tab_data_listing, step 6: after a pick (CMDSTA.key_status below 0)
// the graphics area is erased and the listing of the entity CMDSTA.reply
// written on it, fitted to the area, in a colour that reads on its
// background; CMDSTA.step becomes 1. With a display the listing stays until
// a key or a button is pressed; then the entity is deselected and the views
// are drawn again, and the operations menu follows. A selection that was
// left instead transfers to link 222 at step 1, the screen as it was.
// Reads CMDSTA.key_status, CMDSTA.reply, VIEWST.screen_min/max, the prompt
// layout's character measures, the store.
void show_tab_data_listing();
