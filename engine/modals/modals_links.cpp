// Stand-in until the modals commands are built: link 144 is traced and goes
// on to the operations menu.
#include "engine/modals/modals_links.h"

#include "engine/exec/command_entries.h"

void edit_entity_attributes() {
  pass_through_link(144, 2);
}
