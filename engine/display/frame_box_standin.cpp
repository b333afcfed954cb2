// Stand-in until the screen layer's panel frames are built: no frame is
// drawn.
#include "engine/display/frame_box.h"

void draw_frame_box(std::int32_t, const std::int32_t*, std::int32_t) {}
