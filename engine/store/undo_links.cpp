#include "engine/store/undo_links.h"

#include "engine/exec/command_entries.h"

void undo_link_entry() {
  pass_through_link(111, 2);
}

void redo_link_entry() {
  pass_through_link(196, 2);
}
