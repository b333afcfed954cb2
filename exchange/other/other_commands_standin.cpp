// Stand-in until the CGM and MIF commands are built: each records its call and
// goes back to the operations menu.
#include "exchange/other/other_commands.h"

#include "engine/exec/command_entries.h"

void run_mif_command() { unbuilt_worker("run_mif_command"); }
void run_cgm_command() { unbuilt_worker("run_cgm_command"); }
