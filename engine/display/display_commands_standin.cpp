// Stand-in until the display pipeline is built: the commands record their call
// and go back to the operations menu; the screen services draw nothing.
#include "engine/display/display_commands.h"

#include "engine/store/saved_state.h"
#include "engine/exec/command_entries.h"

void compute_view_extents() { unbuilt_worker("compute_view_extents"); }
void gru19() { }
void redraw_screen_furniture() { }
// No chooser yet: the choice counts as cancelled, so a by-type delete
// removes nothing.
