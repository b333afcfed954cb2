// Stand-in until the modify pass and the level-name management are built:
// each records its call and goes back to the operations menu.
#include "engine/modals/modify_pass.h"

#include "engine/exec/command_entries.h"

void start_modify_pass(std::int32_t) { unbuilt_worker("start_modify_pass"); }
void run_level_name_management() { unbuilt_worker("run_level_name_management"); }
