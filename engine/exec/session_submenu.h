// Menus of the operations menu asked by number.
#pragma once

#include <cstdint>

// show_session_submenu, ask a menu of the operations menu: menu n (its
// menu-file key code a + 32b + 1024c + 32768d) is loaded and asked.
// CMDSTA.sub_item is then the chosen item, 98 after back, 99 after done.
// Writes CMDSTA.sub_item, CMDSTA.option_word (n) and what ig02 writes.
void show_session_submenu(std::int32_t n);
