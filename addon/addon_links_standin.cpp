// Stand-in until the title-block add-on is built: each link traces its
// number and goes on to the operations menu; the utilities menu records its
// call and goes back to the operations menu.
#include "addon/addon_links.h"

#include "engine/exec/command_entries.h"
#include "engine/exec/link_numbers.h"

void addon_link_format_utilities() { pass_through_link(222, LINK_OPERATIONS_MENU); }

void addon_link_seating_plan_menu() { pass_through_link(223, LINK_OPERATIONS_MENU); }

void addon_link_sticker_menu() { pass_through_link(224, LINK_OPERATIONS_MENU); }

void show_addon_utilities_menu() { unbuilt_worker("show_addon_utilities_menu"); }
