// Stickers on a drawing's format: "Select a sticker..." chooses, replaces
// or deletes the sticker at its default place for the format size, and
// "Select New Location..." moves it to a picked position.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The labels of "Select a sticker...", item 1 first: the five sticker kinds
// (sticker_number 1-5), then "Delete Sticker".
std::span<const std::string_view> sticker_menu_labels();

// choose_sticker: without a format nothing. Otherwise the menu "Select a
// sticker..."; leaving it transfers to link 224. The chosen kind becomes
// addon_state.sticker_number (0 for "Delete Sticker"), the old sticker's
// entities go, and a kind is loaded at its default place (not on the
// seating-plan format).
// Reads and writes CMDSTA.reply, CMDSTA.step, CMDSTA.in_progress,
// CMDSTA.link, addon_state, the store.
void choose_sticker();

// move_sticker: without a format nothing. Otherwise "Select New
// Location..."; a key that leaves transfers to link 181 (step 4). The
// position picked (CMDSTA.cursor_pixel through map06) becomes the sticker's
// place, and the sticker of the kind chosen is loaded there in place of the
// old one; with no kind chosen nothing is placed.
// Reads CMDSTA.key_status, CMDSTA.cursor_pixel; writes addon_state's sticker
// place, the store.
void move_sticker();
