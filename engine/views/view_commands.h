// View, zoom and view-layout commands that the command entries call.
#pragma once

#include <cstdint>

// enter_view_layout: link 10 by its sub-mode (CMDSTA.view_control_mode): 3
// the views file, 2 the layout command from "Indicate Work Area", any other
// value the layout command. Leaves SHRWRK.substep at 1.
void enter_view_layout();
// The frame's View > Auxiliary > Input: the views file read through link 10
// (its views-file sub-mode, the read direction); does not return.
void enter_views_file_input();
// choose_view_layout: the layout command, a step machine on SHRWRK.substep;
// it leaves through the command loop (repaints, link 2, the redraw pass) or
// by returning.
void choose_view_layout();
// define_auxiliary_view: a new view from the current one turned about its
// axes or a picked line, or laid on a picked plane (link 11); a step machine
// on SHRWRK.substep.
void define_auxiliary_view();
// The road of a command that laid its own plane surface: the layout becomes
// the single view on the plane of `plane` (a defined view along its normal,
// or a new one), which is also the work view with CMDSTA.work_depth the
// plane's depth in it; the views are not fitted. Reads VIEWST.current_view.
void show_view_on_plane_surface(std::int32_t plane);
// pan_zoom_rotate_view: the dynamic view command (link 12), a step machine on
// CMDSTA.step.
void pan_zoom_rotate_view();
// "Zclip": the Z clipping range of a view (link 3, item 3).
void set_z_clipping();
// "Zoom Control" (link 9, step 1).
void run_zoom_control();
// Refits the views after the screen area changed ("Rescale?", link 9).
void refit_views();
