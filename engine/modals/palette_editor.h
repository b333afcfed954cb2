// The palette editor of the system operation colours: one colour item's red,
// green and blue stepped by the number keys, the colour changing live; "]"
// keeps it in the work file's settings block, "[" puts the palette back.
#pragma once

#include <cstdint>
#include <span>

inline constexpr std::int32_t PALETTE_ITEMS = 19;

// The 0-based palette entry that colour item `item` (1-19) edits, and the
// engine colour its sample is drawn in; -1 outside 1-19. Touches no shared
// words.
std::int32_t palette_entry_of_item(std::int32_t item);
std::int32_t sample_colour_of_item(std::int32_t item);

// What one event does in the editor. Touches no shared words.
enum class PaletteAction { IGNORED, STEPPED, CANCEL, SAVE };
struct PaletteKey {
  PaletteAction action = PaletteAction::IGNORED;
  std::int32_t operation = -1;  // the palette nudge (0 red up ... 5 blue down) when stepped
};
// The event `code` for the colour `rgb` (each 0-255, changed when a step is
// taken); `background` for the background entry, which never reaches pure
// white: at 764 every event of even code is passed over.
PaletteKey palette_key(std::int32_t code, std::int32_t (&rgb)[3], bool background);

// Stores the 27-entry palette in the settings block (128 words, from word
// 1): entries 1-16 in words 21-36 (with a white background word 21 keeps its
// value), 17-20 in 66-69, 21-24 in 75-78, "INIT" in word 37. With the system
// operation colours off the background stored is the block's own word 21
// once it holds "INIT", else 0x00A3FF; `palette` is changed the same way.
// Touches no shared words.
void store_palette_in_block(std::span<std::int32_t, 128> block, std::span<std::int32_t, 27> palette,
                            bool white_background, bool system_colours);

// edit_palette: the editor for colour item `item` (1-19). Returns at once
// for the background on a white background, and for the three menu-box
// items while the system operation colours are off. Ends with
// CMDSTA.key_status 0 after a cancel.
// Reads ICNTL.system_colours, CMDSTA cell sizes,
// VIEWST.screen_max. Writes the palette, block 0 of the work file,
// SYSMOD.palette_low and palette_high, CMDSTA.key_status.
void edit_palette(std::int32_t& item);
