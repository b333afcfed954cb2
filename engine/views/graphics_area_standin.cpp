// Stand-in until the view layout is built: the viewport is the whole window.
#include "engine/views/graphics_area.h"

#include "engine/window/drawing_modes.h"
#include "engine/window/main_window.h"

void resize_graphics_area(std::int32_t) { set_viewport_clip(0, 0, window_width, window_height); }
