// Stand-in until the end of a redraw and the rescale step are built: the end
// of a redraw only clears the redraw words and goes back to the command
// (no status line, menu panel or selection marks), and the rescale step
// answers "No" for the display passes.
#include "engine/exec/redraw_links.h"

#include "engine/exec/command_entries.h"
#include "engine/exec/link_dispatch.h"
#include "engine/store/saved_state.h"

namespace {
constexpr std::int32_t RESCALE_QUESTION = 31;
}

void end_of_redraw_entry() {
  std::int32_t n = LINK_REDRAW_END;
  halt(n);
  SYSMOD.extents_started = 0;
  DSPSTA.redraw_all = 0;
  CMDSTA.active_view_only = 0;
  transfer_to_link(CMDSTA.return_link);
}

void rescale_step_entry() {
  if (CMDSTA.drafting_code == RESCALE_QUESTION) {
    halt(9);
    transfer_to_link(CMDSTA.return_link);
  }
  engine_command_entry<9>();
}
