// Stand-in until the view commands are built: each records its call and goes
// back to the operations menu.
#include "engine/views/view_commands.h"

#include "engine/exec/command_entries.h"

void enter_view_layout() { unbuilt_worker("enter_view_layout"); }
void define_auxiliary_view() { unbuilt_worker("define_auxiliary_view"); }
void pan_zoom_rotate_view() { unbuilt_worker("pan_zoom_rotate_view"); }
