// Stand-in until the STL reader is built: "Read STL File" records its call
// and goes back to the operations menu.
#include "engine/exec/command_entries.h"
#include "engine/modals/modal_commands.h"

void import_stl_file() { unbuilt_worker("import_stl_file"); }
