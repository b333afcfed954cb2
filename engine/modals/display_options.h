// The display options of the system modals: screen modes, colours and
// colour names, and the layout of the modal banner.
#pragma once

#include <cstdint>
#include <span>

// Where the Display Options menu leaves the System Modals command.
enum class DisplayOptionsEnd { SYSTEM_MODALS_MENU, COLOUR_MAP_FILE };

// The "Display Options" menu of System Modals item 1 (from step 25), until
// it goes back to the System Modals menu or on to the colour-map file.
// Reads and writes CMDSTA.display_mode and menu_display, ICNTL.system_colours,
// black_on_white_flag, SYSMOD.menu_font, the colour names and map, the
// palette and settings-block words 61 and 65; writes CMDSTA.step and
// ICNTL.help_context.
DisplayOptionsEnd run_display_options();

// The step of the System Modals command that runs the Display Options menu.
inline constexpr std::int32_t DISPLAY_OPTIONS_STEP = 25;

// Lays the prompt rows and the banner boxes out again after the modal banner
// was switched on or off (SYSMOD.status_line), rescales the views and
// repaints; the command then goes on at its first step.
void lay_out_modal_banner();

// The palette a screen mode gives (27 colours 0xRRGGBB, changed in place)
// from the settings block (128 words) and the drawing's colour map (16
// words, whose first two may be exchanged): with "INIT" in block word 37
// colours 8-15 come from block words 29-36 and colours 0-7 and 16-23 from
// the map, otherwise `colours` hold the default scheme already. Then the
// background and menu colours of normal or reverse video, with or without
// the system operation colours. Touches no shared words.
void screen_mode_palette(std::span<std::int32_t, 27> colours, std::span<std::int32_t, 16> colour_map,
                         std::span<const std::int32_t, 128> block, bool reverse_video, bool system_colours);

// The pixel rows and columns of the prompt rows, the menu-mouse boxes and
// the modal banner lines.
struct BannerBoxes {
  std::int32_t row_origin = 0, row_height = 0, row_end = 0;
  std::int32_t box_rows[6][2] = {};  // menu-box row bands (from, to), display mode 9
  std::int32_t box_columns[3][2] = {};  // menu-box column bands
  std::int32_t box_width = 0, box_height = 0;
  // Modal banner lines (while one is shown)
  std::int32_t banner_top = 0;
  std::int32_t line_top[2] = {}, line_base[2] = {};
  std::int32_t separator = 0, text_row = 0, indent = 0;
};
// The boxes for a window `height` pixels high, the menu font's character
// width `w`, line height `h` and descent `e`, display type 17 or 18, the
// display mode, whether the banner is shown, the prompt table's words 9 (y0)
// and 16 (x0) and the graphics area's left edge. Touches no shared words.
BannerBoxes banner_boxes(std::int32_t height, std::int32_t w, std::int32_t h, std::int32_t e, std::int32_t display_type,
                         std::int32_t display_mode, bool banner, std::int32_t y0, std::int32_t x0,
                         std::int32_t graphics_left);
// The boxes of the present layout (kept for the status line).
const BannerBoxes& current_banner_boxes();
