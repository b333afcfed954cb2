// Stand-in until the display pipeline is built: the commands record their call
// and go back to the operations menu; the screen services draw nothing.
#include "engine/display/display_commands.h"

#include "engine/exec/command_entries.h"
#include "engine/exec/link_dispatch.h"
#include "engine/store/saved_state.h"

void compute_view_extents() { unbuilt_worker("compute_view_extents"); }
// The curves are not trimmed yet: the command that asked for the redraw goes
// on as if it had been done.
void redraw_curve_entities() { transfer_to_link(CMDSTA.previous_link); }
void gru19() { }
void grid() { }
void redraw_screen_furniture() { }
