// The layout of the views of the graphics area: the view table, the
// viewport boxes and the screen mapping of each view.
#pragma once

// Rebuilds the view table of the current layout.
void build_layout_view_table();
// Fits the window box (VIEWST.window_min/max) into the graphics area.
void fit_window_to_screen();
// Places the views of the layout side by side or one above the other from
// their stored windows.
void layout_views_from_windows();
// Recomputes the viewport boxes of the layout and leaves the screen mapping
// words (VIEWST.world_to_pixel, VIEWST.pixel_to_view) describing the current
// viewport.
void layout_view_viewports();
// Builds the screen mapping of the view of view-table entry CMDSTA.pass_view.
void set_view_screen_transform();
