// The graphics area of the engine's window, computed from the window size.
#pragma once

#include <cstdint>

// Recomputes the graphics area after a resize; with flag 1 the views are
// rescaled to fit.
void resize_graphics_area(std::int32_t flag);
