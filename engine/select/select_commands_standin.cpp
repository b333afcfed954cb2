// Stand-in until the selection and manipulation commands are built: each
// records its call and goes back to the operations menu.
#include "engine/select/select_commands.h"

#include "engine/exec/command_entries.h"

void prompt_projection_entities() { unbuilt_worker("prompt_projection_entities"); }
void project_entities_to_surface() { unbuilt_worker("project_entities_to_surface"); }
void run_cross_section_cmd() { unbuilt_worker("run_cross_section_cmd"); }
