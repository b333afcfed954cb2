// Stand-in until the views commands are built: link 81 is traced and goes on
// to the operations menu.
#include "engine/views/views_links.h"

#include "engine/exec/command_entries.h"

void enter_display_control() {
  pass_through_link(81, 2);
}
