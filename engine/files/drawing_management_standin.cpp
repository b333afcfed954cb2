// Stand-in until the region-select modals are built: it records its call
// and goes back to the operations menu.
#include "engine/files/drawing_management.h"

#include "engine/exec/command_entries.h"

void set_region_select_modals() { unbuilt_worker("set_region_select_modals"); }
