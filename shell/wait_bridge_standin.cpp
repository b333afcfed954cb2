// Stand-in until the shaded-image renderer and the attribute-editor key swap
// are built: there are no shade buffers and no swapped keys, so there is
// nothing to undo. (The frame leaves its shading mode itself.)
#include "engine/window/wait_bridge.h"

void free_shade_buffers() {}
void restore_command_keys() {}
