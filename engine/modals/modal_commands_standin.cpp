// Stand-in until the modals, verification and analysis commands are built:
// each records its call and goes back to the operations menu.
#include "engine/modals/modal_commands.h"

#include "engine/exec/command_entries.h"

void run_geometric_analysis() { unbuilt_worker("run_geometric_analysis"); }
void run_spline_analysis() { unbuilt_worker("run_spline_analysis"); }
void edit_layout_views() { unbuilt_worker("edit_layout_views"); }
void show_section_region() { unbuilt_worker("show_section_region"); }
void show_surface_section_region() { unbuilt_worker("show_surface_section_region"); }
