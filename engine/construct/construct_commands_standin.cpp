// Stand-in until curve construction is built: each command or engine records
// its call and goes back to the operations menu.
#include "engine/construct/construct_commands.h"

#include "engine/exec/command_entries.h"

void run_convert_curves_cmd() { unbuilt_worker("run_convert_curves_cmd"); }
