// The cursor readout on the frame's status bar, shown in dialog mode.
#pragma once

#include <cstdint>

// The readout of the pointer pixel (x, y upward) in status pane 2 by the
// readout mode: 0 the caption alone, 1 the position, 2 the grid node under
// it while the grid is shown, 3 its offset and 4 its angle and length from
// SYSMOD.reference_point while a rubber band is drawn from it, 5 nothing.
// Modes 0 and 5 leave the mode 0. Returns 0, writing nothing, while no
// position is asked for (CMDSTA.input_kind 0), else 1.
std::int32_t show_cursor_position(const std::int32_t pixel[2], std::int32_t& readout_mode);
