// Stand-in until the views file command is built: it records its call and
// goes back to the operations menu.
#include "engine/views/views_file.h"

#include "engine/exec/command_entries.h"

void read_write_views_file() { unbuilt_worker("read_write_views_file"); }
