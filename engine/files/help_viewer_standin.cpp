// Stand-in until the help command is built: the help file is opened at the
// current help context through the window layer.
#include "engine/files/help_viewer.h"

#include "engine/exec/block_icntl.h"
#include "engine/window/window_services.h"

void launch_help_viewer() { show_help_topic(ICNTL.help_context); }
