// The cursor readout on the frame's status bar, shown in dialog mode.
#pragma once

#include <cstdint>

// The pointer pixel (x, y upward) and the readout mode (1-4).
void show_cursor_position(const std::int32_t pixel[2], std::int32_t readout_mode);
