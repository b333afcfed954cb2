// The engine's own cursor: the system cursor hidden over its window while
// the engine tracks the pointer, the exclusive-or crosshair, pointer moves,
// cursor shapes and the Ctrl+X abort key. No Qt here.
#pragma once

#include <cstdint>

// 1 while the engine tracks the pointer and the system cursor is hidden.
extern std::int32_t cursor_tracking;
// The last mode given to set_cursor_tracking (-1 at start).
extern std::int32_t cursor_mode;
extern std::int32_t crosshair_half_length;
// The last shape set other than -1.
extern std::int32_t cursor_shape;

// Mode 1 hides the system cursor over the engine's window and gives it the
// keyboard; 0 and 2 show it again; negative modes change nothing.
void set_cursor_tracking(std::int32_t mode);
inline void set_cursor_tracking_value(std::int32_t mode) { set_cursor_tracking(mode); }
void move_pointer_to(std::int32_t x, std::int32_t y);
void set_crosshair_size(std::int32_t n);
// Flag 0 draws a crosshair at (x, y) (window coordinates), flag 1 removes
// the one shown.
void draw_crosshair(std::int32_t x, std::int32_t y, std::int32_t flag);
bool crosshair_is_shown();
// set_cursor_shape (the engine's): kind 1 busy, 2 the program's own cursor,
// -1 the own cursor after 2 and else busy, any other kind the arrow.

void register_abort_key();
// Nonzero when Ctrl+X was pressed since the key was registered (one press
// is taken per call).
std::int32_t poll_abort_key();
void unregister_abort_key();
// Whether Ctrl+X is the abort key now (it then goes before every other use).
bool abort_key_is_registered();
// The window's key handler: true when the key was the registered abort key.
bool note_abort_key_press(bool control, char letter);

// Forgets the crosshair and cursor state (window layer shutdown).
void reset_cursor_state();
