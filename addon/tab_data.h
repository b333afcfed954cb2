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

// show_tab_data, step 1: an empty selection of any entity type, CMDSTA.step
// 6, the prompt window reset, and a pick of one entity; the selection
// enters link 222 again at step 6. Never returns.
// Writes CMDSTA.step and what eg01, eg02, repntm and ig10 write.
[[noreturn]] void show_tab_data();

// show_tab_data_listing, step 6: after a pick (CMDSTA.key_status below 0)
// the graphics area is erased and the listing of the entity CMDSTA.reply
// written on it; CMDSTA.step becomes 1. A selection that was left instead
// transfers to link 222 at step 1, the screen as it was.
// Reads CMDSTA.key_status, CMDSTA.reply, VIEWST.screen_max, the store.
void show_tab_data_listing();
