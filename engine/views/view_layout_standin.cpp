// Stand-in until the view layouts are built: one view fills the graphics
// area and its screen mapping words are kept as the view commands left them,
// so rebuilding or fitting the layout changes nothing.
#include "engine/views/view_layout.h"

void build_layout_view_table() {}
void fit_window_to_screen() {}
void layout_views_from_windows() {}
void layout_view_viewports() {}
void set_view_screen_transform() {}
