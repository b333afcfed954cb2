// Stand-in until the design element library is built: the link starts its
// step machine, traces its number and goes on to the operations menu.
#include "library/library_links.h"

#include "engine/exec/command_entries.h"
#include "engine/exec/link_numbers.h"

void run_design_library_command() {
  CMDSTA.step = 1;
  pass_through_link(87, LINK_OPERATIONS_MENU);
}
