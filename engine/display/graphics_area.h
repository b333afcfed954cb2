// The graphics area of the screen.
#pragma once

#include <cstdint>

// Erases the graphics area (the current view's box when several views are
// shown, else the whole drawing area).
void gru8b(std::int32_t argument);
