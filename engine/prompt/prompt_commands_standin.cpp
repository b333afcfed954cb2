// Stand-in until key logs, the macro folder and numbered forms are built:
// each records its call and goes back to the operations menu.
#include "engine/prompt/prompt_commands.h"

#include "engine/exec/command_entries.h"

void run_key_log_command() { unbuilt_worker("run_key_log_command"); }
void set_macro_directory() { unbuilt_worker("set_macro_directory"); }
void key_in_numbered_form(std::int32_t, std::int32_t*, float*) { unbuilt_worker("key_in_numbered_form"); }
