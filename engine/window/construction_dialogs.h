// The dialogs the polygon commands show in dialog mode: "NGon Definition"
// (also the hexagon's) and "Rectangle Definition ". Plain C++ types only.
#pragma once

#include <cstdint>

// run_ngon_dialog: the hexagon (`hexagon` true: caption "Hexagon
// Definition", no side count) or N-gon definition. 0 for Cancel, else
// centre method (1 crosshair, 2 key in, 3 select point) | side alignment
// << 2 | size method (1 inside radius, 2 side, 3 diagonal) << 4 |
// separate lines << 6. Leaves the side count (3-20) in CONWRK.head[2], the
// keyed centre in CONREAL.real_params[0-1] and the size in
// CONREAL.real_params[4].
std::int32_t run_ngon_dialog(bool hexagon);

// run_rectangle_dialog: the corner definition mode 1-6 (the order of the
// "Rectangle" list), 0 for Cancel; `one_string` 1 for one closed string, 0
// for separate lines. Leaves X1, Y1 in CONREAL.real_params[0-1] and X2, Y2
// or the delta in [2-3].
std::int32_t run_rectangle_dialog(std::int32_t& one_string);
