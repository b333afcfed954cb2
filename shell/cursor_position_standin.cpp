// Stand-in until the frame's status bar shows the cursor readout: nothing is
// shown.
#include "engine/window/cursor_position.h"

void show_cursor_position(const std::int32_t[2], std::int32_t) {}
