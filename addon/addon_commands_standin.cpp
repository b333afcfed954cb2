// Stand-in until the title-block add-on is built: the command records its call
// and goes back to the operations menu.
#include "addon/addon_commands.h"

#include "engine/exec/command_entries.h"

void show_addon_utilities_menu() { unbuilt_worker("show_addon_utilities_menu"); }
