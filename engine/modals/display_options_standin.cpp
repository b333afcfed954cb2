// Stand-in until the display options are built: the menu records its call
// and goes back to the operations menu; the banner layout keeps the layout
// as it is.
#include "engine/modals/display_options.h"

#include "engine/exec/command_entries.h"

void run_display_options() { unbuilt_worker("run_display_options"); }
void lay_out_modal_banner() {}
