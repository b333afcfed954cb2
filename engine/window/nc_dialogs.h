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

// run_point_to_point_dialog: "Point to Point Tool Path Definition". The tool
// axis, the FROM and RAPTO positions and up to eight tools with their cycle
// values. OK stores the axis and the two positions in NCSTATE and the tools
// as the cycle program of the point-to-point command (each tool found or
// made), and returns 1; Cancel stores nothing and returns 0.
std::int32_t run_point_to_point_dialog();
