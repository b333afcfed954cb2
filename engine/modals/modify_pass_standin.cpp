// Stand-in until the level-name management is built: it records its call
// and goes back to the operations menu.
#include "engine/modals/modify_pass.h"

#include "engine/exec/command_entries.h"

void run_level_name_management() { unbuilt_worker("run_level_name_management"); }
