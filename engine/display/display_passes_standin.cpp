// Stand-in until the display passes are built: nothing is drawn; the pass
// goes straight back to the command that made the entity, as the real pass
// does once it has drawn it.
#include "engine/display/display_passes.h"

#include "engine/exec/link_dispatch.h"
#include "engine/store/saved_state.h"

void run_display_pass() { transfer_to_link(CMDSTA.return_link); }
