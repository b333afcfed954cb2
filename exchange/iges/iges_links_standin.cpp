// Stand-in until the IGES export is built: the command records its call
// and goes back to the operations menu.
#include "exchange/iges/iges_links.h"

#include "engine/exec/command_entries.h"

void write_iges_file() { unbuilt_worker("write_iges_file"); }
