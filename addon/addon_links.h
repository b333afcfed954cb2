// Title-block add-on links (stand-ins until the add-on is built).
#pragma once

void addon_link_format_utilities();
void addon_link_seating_plan_menu();
void addon_link_sticker_menu();
