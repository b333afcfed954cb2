// Stand-in until the entity-attribute editor is built: the link traces its
// number and goes on to the operations menu.
#include "engine/modals/modals_links.h"

#include "engine/exec/command_entries.h"
#include "engine/exec/link_numbers.h"

void edit_entity_attributes() { pass_through_link(144, LINK_OPERATIONS_MENU); }
