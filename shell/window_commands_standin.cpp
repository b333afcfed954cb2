// Stand-in until the clipboard of the window layer is built: the clipboard
// command records its call and goes back to the operations menu.
#include "engine/window/window_commands.h"

#include "engine/exec/command_entries.h"

void run_clipboard_command() { unbuilt_worker("run_clipboard_command"); }
