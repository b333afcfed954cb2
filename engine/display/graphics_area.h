// The graphics area of the screen.
//
// gru8b  erase the graphics area
#pragma once

#include <cstdint>

// gru8b, erase the graphics area: the drawing area from the screen's graphics
// box up to its top (the whole window on an 18-type screen), filled in the
// colour `argument` names. Reads VIEWST.screen_min, VIEWST.screen_max,
// CMDSTA.screen_kind and SCRWIN.height.
void gru8b(std::int32_t argument);
