// Stand-in until the output drivers are built: each command records its call
// and goes back to the operations menu.
#include "output/output_links.h"

#include "engine/exec/command_entries.h"

void write_interleaf_file() { unbuilt_worker("write_interleaf_file"); }
