// Stand-in until the main window and the graphics device are built: the
// display is a 256-colour palette display, and there is no window to close
// and no cursor to shape.
#include "shell/engine_services.h"
#include "shell/window_layer.h"

void get_display_depth(std::int32_t& result) { result = 8; }

bool display_has_palette() { return true; }

void close_window_layer() {}

void set_cursor_shape(std::int32_t) {}
