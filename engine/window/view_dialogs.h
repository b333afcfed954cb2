// The view dialogs that the engine's view commands show in dialog mode, and
// the views file choosers.
#pragma once

#include <cstdint>
#include <string>

// run_z_clipping_dialog: "Z-Clipping" over a table of three reals per view
// (switch 1.0 on / 0.0 off, minimum Z, maximum Z) for `views` views in
// order, edited in place. Nonzero on OK, 0 on Cancel.
std::int32_t run_z_clipping_dialog(float* table, std::int32_t views);

// run_display_views_dialog: "Display Views" over the four layout slot values
// (the view of each place of the chosen layout, written on OK). 0 for
// Cancel, otherwise bits 0-2 the layout (1-6), bit 3 set when the views are
// to be fitted to their extents, bits 4-5 the construction-plane choice (1
// keep, 2 the work view, 3 a keyed view) and bits 6 and up that view's
// number. Reads VIEWST.defined_views.
std::int32_t run_display_views_dialog(std::int32_t slots[4]);

// run_dynamic_modals_dialog: "Dynamic Modals" over the pan and zoom
// fraction (0 to 1), the rotation angle (degrees), the repeat factor and
// the buffering word (0 watch repaint, 1 view results only), written back
// only on OK. Reads CMDSTA.display_precision.
void run_dynamic_modals_dialog(float& fraction, float& angle, std::int32_t& repeat, std::int32_t& buffering);

// run_aux_view_output_dialog: "Auxiliary View Output": the views file name
// (blank-padded to `length`) and 1 for the selected views (count and
// 0-based positions in CONWRK.view_selection), 2 for all user-defined
// views, 0 on Cancel. Reads VIEWST.defined_views.
std::int32_t run_aux_view_output_dialog(char* name, std::int32_t length);

// The views file choosers: "Enter Views File Name" to write, "Auxiliary View
// Input" to read. False when cancelled.
bool choose_views_file_to_write(std::string& path);
bool choose_views_file(std::string& path);

// run_zoom_window_dialog: "Zoom Window Definition" over `count` windows
// (names of 16 blank-padded characters, the views they belong to, their
// boxes x1, y1, x2, y2). 0 Cancel, 1 OK, 65536 + the name's length for Add
// (the name in `name`, padded to 16), 131072 + the item (from 1) for
// Modify, 196608 + the item for Delete. Reads CMDSTA.display_precision.
struct ZoomWindowTable;
std::int32_t run_zoom_window_dialog(const ZoomWindowTable& windows, char (&name)[16]);

// run_stretch_dialog: "Stretch". 0 Cancel, otherwise 21 + b + 2c + 8d (b
// lines to stretch 1-2, c base location 1-4, d stretch location 1-4). Writes
// CONREAL.real_params words 1-6, CMDSTA.last_delta, CMDSTA.transform_vector.
std::int32_t run_stretch_dialog();

// run_drawing_layout_dialog: "Drawing Layout" over the on/off flag, the 18
// slot words (view numbers of slots 1-16, negative when unused, then the
// slot count), the 53 reals (x and y offsets of slots 1-16, then their
// scales) and the highest view number. 0 after Cancel; after OK the records
// are written back and the answer is 1 when the layout is on now or was on
// before, else 0.
std::int32_t run_drawing_layout_dialog(std::int32_t& on, std::int32_t (&slots)[18], float (&reals)[53],
                                       std::int32_t highest_view);
