// Stand-in until the selection and manipulation commands are built: each
// records its call and goes back to the operations menu.
#include "engine/select/select_commands.h"

#include "engine/exec/command_entries.h"

void run_cross_section_cmd() { unbuilt_worker("run_cross_section_cmd"); }
