// Drawing formats: the title block and border of a paper size read from the
// format folder with entity tag 1, the format-size menu "Set Format Size...",
// and the path of a size's format file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Format size codes (addon_state.format_size), numbered as the items of the
// size menu.
enum AddonFormatSize : std::int32_t {
  FORMAT_NONE = 0,
  FORMAT_A_PORTRAIT = 1,
  FORMAT_A_LANDSCAPE = 2,
  FORMAT_2A_PORTRAIT = 3,
  FORMAT_2A_LANDSCAPE = 4,
  FORMAT_B = 5,
  FORMAT_C = 6,
  FORMAT_D = 7,
  FORMAT_E = 8,
  FORMAT_SEATING_PLAN = 9,  // marks a seating-plan drawing; no format file
  FORMAT_CUSTOM = 10,  // a border of the paper size, then format file 10
  FORMAT_SIZE_MENU_NONE = 11,  // the menu's "NONE": the size goes back to 0
  FORMAT_MODIFY_REVISION = 12,
};

// The labels of the size menu, item 1 first.
std::span<const std::string_view> format_size_labels();

// The format file of size `size` and revision `revision` ("d" when empty):
// <home>/fmts/<size>_<revision>.zov. Touches no shared words.
std::string format_file_path(std::string_view home, std::int32_t size, std::string_view revision);

// load_drawing_format: reads the format file of the current format size
// (addon_state's format home path and revision) into the drawing with tag
// 1, its points scaled by the reciprocal drafting scale factor; for Custom
// the paper's border is drawn first and the title block placed at its lower
// right corner. In TC mode, with the extract text read and a sticker chosen,
// the sticker is placed again at the new size's position. Removes nothing
// itself. A missing file gives "Zov format file <path> does not exist.", one
// that cannot be opened "Cannot open Zov format file <path>." (both caption
// "File Open Error"). Afterwards the tag is 0, placement off and the modals
// as before the load. True when it placed the sticker.
// Reads CMDSTA.drafting_scale_factor, addon_state; writes zov_modals, the
// store, addon_state's placement and loading words.
bool load_drawing_format();

// show_format_size_menu: "Set Format Size...": sets addon_state.format_size
// from the chosen item and, by item, loads that size's format in place of the
// old one, removes format and sticker ("Seating Plan", "NONE"), or asks the
// custom paper first ("Paper X:", "Paper Y:"; leaving that form transfers to
// link 181). Leaving the menu sets CMDSTA.reply 0 and CMDSTA.step 1.
// Reads and writes CMDSTA.reply, CMDSTA.step, CMDSTA.link, addon_state,
// zov_modals.text_angle, the store.
void show_format_size_menu();
