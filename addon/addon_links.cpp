#include "addon/addon_links.h"

#include "engine/exec/command_entries.h"

void addon_link_format_utilities() {
  pass_through_link(222, 2);
}

void addon_link_seating_plan_menu() {
  pass_through_link(223, 2);
}

void addon_link_sticker_menu() {
  pass_through_link(224, 2);
}
