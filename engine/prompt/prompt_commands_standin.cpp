// Stand-in until the macro folder command is built with macro recording:
// it records its call and goes back to the operations menu.
#include "engine/prompt/prompt_commands.h"

#include "engine/exec/command_entries.h"

void set_macro_directory() { unbuilt_worker("set_macro_directory"); }
