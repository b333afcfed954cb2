// Stand-in until the MIF command is built: it records its call and goes
// back to the operations menu.
#include "exchange/other/other_links.h"

#include "engine/exec/command_entries.h"

void run_mif_command() { unbuilt_worker("run_mif_command"); }
