// View, zoom and view-layout commands that the command entries call.
#pragma once

#include <cstdint>

// The view-layout or auxiliary-views file command by its sub-mode word (link 10).
void enter_view_layout();
// Defines a new view from picked geometry (link 11).
void define_auxiliary_view();
// Dynamic view control (link 12).
void pan_zoom_rotate_view();
// "Zclip": the Z clipping range of a view (link 3, item 3).
void set_z_clipping();
// "Zoom Control" (link 9, step 1).
void run_zoom_control();
// Refits the views after the screen area changed ("Rescale?", link 9).
void refit_views();
