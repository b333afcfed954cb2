// Stand-in until the pattern commands and the region-select modals are
// built: each records its call and goes back to the operations menu. The
// help viewer shows the help topic through the window layer and returns.
#include "engine/files/drawing_management.h"

#include "engine/exec/block_icntl.h"
#include "engine/exec/command_entries.h"
#include "engine/window/window_services.h"

void set_region_select_modals() { unbuilt_worker("set_region_select_modals"); }
// The help viewer returns to its caller (the input wait goes on waiting).
void launch_help_viewer() { show_help_topic(ICNTL.help_context); }
