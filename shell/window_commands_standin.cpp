// Stand-in until the shaded renderer of the window layer is built: there is
// never a shaded image.
#include "engine/window/window_commands.h"

std::int32_t resize_shade_image() { return 0; }
void render_shaded_view() {}
