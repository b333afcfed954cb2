// Output of one entity on the current device: what every stroke routine does
// before its first stroke.
#pragma once

#include <cstdint>

// Begins the output of the current entity (ENTHDR) in `view` (0 the model
// view); the stroke routines pass mode 1. Writes DSPSTA.entity_visible and
// DSPSTA.pen_down (0).
void begin_entity_output(std::int32_t mode, std::int32_t view);
