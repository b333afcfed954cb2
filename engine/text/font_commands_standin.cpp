// Stand-in until the character editor is built: its link records its call
// and goes back to the operations menu.
#include "engine/text/font_commands.h"

#include "engine/exec/command_entries.h"

void font_link_180_worker() { unbuilt_worker("font_link_180_worker"); }
