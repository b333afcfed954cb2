// Stand-in until the attribute-editor key swap is built: there are no
// swapped keys, so there is nothing to undo.
#include "engine/window/wait_bridge.h"

void restore_command_keys() {}
