// What the input wait asks of the layers above the engine: leaving the
// shaded view, putting the command keys back after the attribute editor, and
// the save-as chooser of the timed save. Plain C++ types only.
#pragma once

#include <cstdint>

#include "engine/window/drawing_choosers.h"

// Frees the shaded renderer's buffers (nothing when none are held).
void free_shade_buffers();
// The frame leaves its shading mode (dialog mode).
void leave_shading_mode();
// Puts the attribute editor's option keystrokes in place of the Edit menu's
// attribute commands (ICNTL.attribute_keys 1; nothing when they are there
// already), and swaps them back to the command keys (nothing without a
// swap).
void swap_in_attribute_keys();
void restore_command_keys();
