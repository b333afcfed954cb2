#include "library/library_links.h"

#include "engine/exec/command_entries.h"
#include "engine/store/saved_state.h"

void run_design_library_command() {
  CMDSTA.step = 1;
  pass_through_link(87, 2);
}
