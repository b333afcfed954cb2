// Commands of the window layer that the command entries and the return to the menu call.
#pragma once

#include <cstdint>

// Cut/Copy/Paste (link 49).
void run_clipboard_command();
// Plot preview (link 102).
void show_plot_preview();
// Prints the previewed plot (link 102).
void print_plot_preview();
// 1 when the renderer holds a shaded image (after fitting it to a changed viewport), else 0.
std::int32_t resize_shade_image();
// Renders the shaded view again.
void render_shaded_view();
