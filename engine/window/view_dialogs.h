// The view dialogs that the engine's view commands show in dialog mode.
#pragma once

#include <cstdint>

// run_z_clipping_dialog: "Z-Clipping" over a table of three reals per view
// (switch 1.0 on / 0.0 off, minimum Z, maximum Z) for `views` views in
// order, edited in place. Nonzero on OK, 0 on Cancel.
std::int32_t run_z_clipping_dialog(float* table, std::int32_t views);
