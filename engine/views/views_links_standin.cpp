// Stand-in until the display-control command is built: the link traces its
// number and goes on to the operations menu.
#include "engine/views/views_links.h"

#include "engine/exec/command_entries.h"
#include "engine/exec/link_numbers.h"

void enter_display_control() { pass_through_link(81, LINK_OPERATIONS_MENU); }
