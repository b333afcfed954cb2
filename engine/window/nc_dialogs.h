// The NC machining dialogs of dialog mode. Qt-free; dialogs/ implements them.
#pragma once

#include <cstdint>

// run_nc_modals_dialog: "N/C Modals". Opens with the NC modal words of
// NCSTATE (the deep-hole fields with 1, 0.5, 1, 1); OK checks every field in
// order, refusing the first bad one, and only then stores surface speed,
// display mode, coolant, spindle direction and speed, rapid feed mode, the
// three feeds, the planes and the four tolerances. 1 after OK and after
// Cancel (which stores nothing). Reads CMDSTA.display_precision. Writes
// NCSTATE.
std::int32_t run_nc_modals_dialog();
