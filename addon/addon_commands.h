// Title-block add-on commands that the command entries call.
#pragma once

#include <cstdint>

// "Zov Utilities" (link 181, item 4).
void show_addon_utilities_menu();
