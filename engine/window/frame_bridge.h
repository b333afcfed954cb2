// What the engine and the window layer ask of the main frame, by plain
// routines that do nothing when the program runs without its frame. No Qt
// here.
#pragma once

#include <cstdint>

// The shading module's menus, accelerators and hidden bars, and back to the
// menu set shown before.
void enter_shading_mode();
void leave_shading_mode();
// LoadFromEngine of the attribute bar and the Drafting tool bar: they show
// the current modals, views and zoom again (nothing without a frame).
void refresh_attribute_bar();
// Hands a command id to the frame as if a menu had chosen it (after the
// events already waiting); false without a frame.
bool post_frame_command(std::int32_t id);
// Which cursor readout the frame's "Cursor Pos" items chose (0 none, 1 x/y,
// 2 grid x/y, 3 delta x/y, 4 angle/length): the input reader's readout mode.
// Other name of readout_mode; new code uses readout_mode.
extern std::int32_t& cursor_pos_mode;
