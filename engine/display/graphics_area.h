// The graphics area of the screen.
//
// gru8b  erase the graphics area
#pragma once

#include <cstdint>

// gru8b, erase the graphics area: the box from VIEWST.screen_min to
// VIEWST.screen_max (to the window's top when CMDSTA.screen_kind is 18)
// filled as fill_rectangle kind `argument` says. Reads VIEWST,
// CMDSTA.screen_kind, SCRWIN.height.
void gru8b(std::int32_t argument);
