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
// Swaps the attribute editor's keystrokes back to the command keys.
void restore_command_keys();
