// The selection command (link 4) and the pick at the crosshair (link 5):
// their menus and the words they keep between entries.
#pragma once

#include <cstdint>
#include <string_view>

// The options the "Entity Select Mode" (adding) or "Entity Unselect Mode"
// menu shows and its title's character count; 2 options at program start.
std::int32_t selection_menu_options(bool adding);
std::int32_t selection_menu_title_count(bool adding);
// The option texts of a menu, '*'-separated, as far as its count goes.
std::string_view selection_menu_text(bool adding);
// Program start: both menus show two options again.
void reset_selection_menus();

// The options a menu shows for a request kind: 2 for kinds 1 and 3 and any
// kind outside 1 to 8 (absolute), 4 for 4 and 7, 10 for 8. Touches no shared
// words.
std::int32_t selection_menu_size(std::int32_t kind);

// Whether a request of `kind` shows the menu again while fewer than wanted
// are selected: absolute kinds 3, 4 and 8. Touches no shared words.
bool kind_repeats_menu(std::int32_t kind);
