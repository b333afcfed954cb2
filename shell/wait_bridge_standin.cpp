// Stand-in until the shaded-image renderer, the frame's shading mode and the
// attribute-editor key swap are built: there are no shade buffers, no
// shading mode and no swapped keys, so there is nothing to undo.
#include "engine/window/wait_bridge.h"

void free_shade_buffers() {}
void leave_shading_mode() {}
void restore_command_keys() {}
