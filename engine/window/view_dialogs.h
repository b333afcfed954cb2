// The view dialogs that the engine's view commands show in dialog mode.
#pragma once

#include <cstdint>

// run_z_clipping_dialog: "Z-Clipping" over a table of three reals per view
// (switch 1.0 on / 0.0 off, minimum Z, maximum Z) for `views` views in
// order, edited in place. Nonzero on OK, 0 on Cancel.
std::int32_t run_z_clipping_dialog(float* table, std::int32_t views);

// view_layout_dialog: the layout dialog over the four layout slot values
// (edited in place).
// 0 for Cancel, otherwise bits 0-2 the item, bit 3 set when the views are to
// be fitted to their extents, bits 4-5 the work-view answer and bits 6 and up
// a view number.
std::int32_t view_layout_dialog(std::int32_t slots[4]);

// run_dynamic_modals_dialog: "Dynamic Modals" over the pan and zoom
// percentage, the rotation angle (degrees), the repeat factor and the
// buffering word (0 watch repaint, 1 view results only), edited in place.
void run_dynamic_modals_dialog(float& percentage, float& angle, std::int32_t& repeat, std::int32_t& buffering);
