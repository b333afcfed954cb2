// Stand-in until the display-control command is built: the link traces its
// number and goes on to the operations menu.
#include "engine/views/views_links.h"

#include "engine/exec/command_entries.h"
#include "engine/exec/link_numbers.h"
#include "engine/store/saved_state.h"
#include "engine/views/surface_grids.h"

void enter_display_control() {
  if (CMDSTA.sub_item == 17 || CMDSTA.sub_item == 18) shade_surfaces();
  pass_through_link(81, LINK_OPERATIONS_MENU);
}
