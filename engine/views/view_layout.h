// The view layout of the graphics area.
#pragma once

// Rebuilds the view table of the current layout.
void build_layout_view_table();
// Fits the window box (VIEWST.window_min/max) into the graphics area.
void fit_window_to_screen();
