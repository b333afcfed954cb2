// Stand-in until the spline analysis is built: the plot link records its
// call and goes back to the operations menu; the menu leaves at once.
#include "engine/modals/modal_commands.h"

#include "engine/exec/command_entries.h"
#include "engine/modals/geometric_analysis.h"

void run_spline_analysis() { unbuilt_worker("run_spline_analysis"); }
void run_spline_analysis_menu() { unbuilt_worker("run_spline_analysis_menu"); }
