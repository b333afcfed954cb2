// Display commands and screen services that the command entries and the return
// to the menu call.
//
//   gru19   menu-box panel
#pragma once

#include <cstdint>

// Auto max-min: the extents of every view (link 85).
void compute_view_extents();
// Redraws curve entities after an edit (link 66).
void redraw_curve_entities();
// grid: draws the grid of the graphics area.
void grid();
// gru19, menu-box panel: draws the on-screen menu-box panel of display mode 9.
void gru19();
// Redraws the view borders, banner, grid and coordinate display as
// CMDSTA.display_mode and the display state words require (end of a redraw).
void redraw_screen_furniture();
// The type and line-font choice of the Delete command's by-type modes: sets
// CMDSTA.type_mask and CMDSTA.class_mask; CMDSTA.key_status 0 when cancelled.
void choose_line_font();
