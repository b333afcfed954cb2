// File choosers for drawings.
#pragma once

#include <cstdint>

// The save-as chooser for the current drawing: nonzero when a name was
// chosen, 0 when cancelled.
std::int32_t choose_drawing_save_as();
