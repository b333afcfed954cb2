// Menus of the operations menu asked by number, and the menu pages.
#pragma once

#include <cstdint>

// show_session_submenu, ask a menu of the operations menu: menu n (its
// menu-file key code a + 32b + 1024c + 32768d) is loaded and asked.
// CMDSTA.sub_item is then the chosen item, 98 after back, 99 after done.
// Writes CMDSTA.sub_item, CMDSTA.option_word (n) and what ig02 writes.
void show_session_submenu(std::int32_t n);

// Shows the sub-menu of item n of the operations menu; items above 9 are the
// menu pages n - 9. CMDSTA.sub_item is then the chosen item, 98 when nothing
// was chosen, 99 otherwise; CMDSTA.option_word is n. In dialog mode a menu
// closed with done goes on to the attribute editor (link 144, step 23).
// Returns 8 for item 9, otherwise 1 outside dialog mode and 0 in it.
std::int32_t show_operations_submenu(std::int32_t& n);
// Shows menu page p (1-16); CMDSTA.option_word is p + 9. The same answer words
// and return value as show_operations_submenu.
std::int32_t show_menu_page(std::int32_t& p);
