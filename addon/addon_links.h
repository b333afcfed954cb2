// Entry routines of the title-block add-on's links 222, 223 and 224 and its
// top menu, which the user-applications link calls; the link table wires
// them.
// Qt-free, so that the engine's link table may include it.
#pragma once

void addon_link_format_utilities();
void addon_link_seating_plan_menu();
void addon_link_sticker_menu();
// "USER APPLICATIONS" (link 181, item 4): shown again after each choice that
// comes back, until the user leaves it; then it returns.
void show_addon_utilities_menu();
