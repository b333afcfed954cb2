// Stand-in until surfaces are built: each command or engine records its call
// and goes back to the operations menu.
#include "engine/surfaces/surface_commands.h"

#include "engine/exec/command_entries.h"

void collect_3d_spline_points(std::int32_t, float) { unbuilt_worker("collect_3d_spline_points"); }
