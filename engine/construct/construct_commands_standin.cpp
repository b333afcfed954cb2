// Stand-in until curve construction is built: each command or engine records
// its call and goes back to the operations menu.
#include "engine/construct/construct_commands.h"

#include "engine/exec/command_entries.h"

void prompt_conic_construction() { unbuilt_worker("prompt_conic_construction"); }
void prompt_composite_curve() { unbuilt_worker("prompt_composite_curve"); }
void run_convert_curves_cmd() { unbuilt_worker("run_convert_curves_cmd"); }
void edit_curve_worker() { unbuilt_worker("edit_curve_worker"); }
void surface_curve_item_worker() { unbuilt_worker("surface_curve_item_worker"); }
