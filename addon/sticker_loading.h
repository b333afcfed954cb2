// Stickers and format placement: the sticker's position for each drawing
// size, the choice of its file and its load through the .zov reader with
// placement on and tag 5, the save and restore of the engine modals around
// a load, and the custom size's border.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "addon/entity_tags.h"
#include "addon/zov_engine_words.h"

// The sticker's origin in paper units and whether the rotated sticker files
// serve, by drawing format size; nothing for the sizes that keep the
// sticker where it is (9 and unknown sizes). Touches no shared words.
struct StickerPlace {
  float x = 0.0f, y = 0.0f;
  std::int32_t rotated = 0;
};
std::optional<StickerPlace> sticker_place_of_size(std::int32_t format_size, float paper_x);
// set_sticker_position: sticker_x, sticker_y and sticker_rotated from
// format_size, both coordinates divided by zov_modals.drafting_scale_factor.
void set_sticker_position();

// The file name of sticker index `index` (sticker_number + 5 x
// sticker_rotated), 1-10; nothing outside. Touches no shared words.
std::optional<std::string_view> sticker_file_name(std::int32_t index);
// The path of the chosen sticker's file under the format home path, or
// nothing when the sticker number and rotation name no file.
std::optional<std::string> sticker_file_path();

// The engine modals a .zov load can change, with the format size and the
// header's carried word.
struct ZovSaveArea {
  ZovEngineWords engine;  // the modal words, current pen and level
  std::int32_t format_size = 0;  // addon_state.format_size
  std::int32_t carried_word = 0;  // zov_modals.carried_word
};
extern ZovSaveArea zov_save_area;
// save_modals, restore_saved_modals: the set into zov_save_area and back.
void save_modals();
void restore_saved_modals();

// load_sticker: loads the chosen sticker with tag 5 at the sticker position,
// scaled by the reciprocal drafting scale factor (unless a format loader
// already inverted it); `save` nonzero brackets the load with save_modals
// and restore_saved_modals. Sticker number 0, or an index with no file,
// loads nothing and opens no file. A file that cannot be opened gives
// "Could not open format file: <path>" (caption "File Open Error").
// Afterwards the tag is 0, placement off and the scale factor as before.
void load_sticker(std::int32_t save);

// draw_custom_border: the custom size's two rectangles (the paper and 0.25
// inside it) as eight lines under the current attributes, then the
// placement offset (paper width - 5.7, 0) turned on for the title block read
// next. Reads addon_state.paper_x, paper_y.
void draw_custom_border();
