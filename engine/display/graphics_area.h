// The graphics area of the screen.
//
// gru8b  erase the graphics area
#pragma once

#include <cstdint>

// gru8b, erase the graphics area: the current view's box when several views are
// shown, else the whole drawing area. Touches no shared words while it is a
// stand-in that erases nothing.
void gru8b(std::int32_t argument);
