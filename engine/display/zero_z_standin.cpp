// Stand-in until the Z-coordinate reset is built: records its call and goes
// back to the operations menu.
#include "engine/display/zero_z.h"

#include "engine/exec/command_entries.h"

void zero_all_z_coordinates() { unbuilt_worker("zero_all_z_coordinates"); }
