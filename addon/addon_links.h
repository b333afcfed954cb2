// Entry routines of the title-block add-on links and the add-on command an
// engine entry calls, which the link table wires.
// Qt-free, so that the engine's link table may include it.
#pragma once

void addon_link_format_utilities();
void addon_link_seating_plan_menu();
void addon_link_sticker_menu();
// "Zov Utilities" (link 181, item 4).
void show_addon_utilities_menu();
