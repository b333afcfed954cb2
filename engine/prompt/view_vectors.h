// The view axes symbol, drawn by the commands after they redraw the views.
#pragma once

#include <functional>

// coord, view axes symbol: the work plane's X, Y and Z axes as labelled
// arrows in the active view (CMDSTA.axes_mode 1, and always on output
// devices) or in every view of the layout, XOR on deep displays. Nothing
// with -nodisplay or on output devices 1 and 2. The view mapping, the
// active view and ENTHDR.colour are as before the call; ENTHDR.pen and
// ENTHDR.weight are left 0.
void coord();

// `change` alters what the axes symbol shows (the view vectors setting, the
// work view): the symbol of before is taken off (drawn over itself, XOR,
// on deep displays) and the symbol of after drawn, so that the screen shows
// what a repaint shows.
void change_axes_symbol(const std::function<void()>& change);
