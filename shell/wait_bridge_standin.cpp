// Stand-in until the shaded-image renderer is built: there are no shade
// buffers, so there is nothing to undo. (The frame leaves its shading mode
// itself.)
#include "engine/window/wait_bridge.h"

void free_shade_buffers() {}
