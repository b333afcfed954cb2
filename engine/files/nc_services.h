// What the drawing front end and the menu pages ask of the NC machining code:
// the NC state's start values and the two steps of the NC menu page. Qt-free;
// the NC machining folder implements them.
#pragma once

#include <cstdint>

// When the program starts: the NC words marked for start-up (surface speed
// 200, path display 2, coolant 1, spindle direction 1, speed 50, axis code
// 1, the NC view the model view) and the NC links' working words cleared.
// Reads VIEWST.model_view. Writes NCSTATE.
void set_nc_startup_state();

// Whenever a drawing is started or opened: every NC modal, tolerance and
// tool word back to its default, whatever the N/C Modals command or the
// drawing's last session left. Reads VIEWST.model_view. Writes NCSTATE.
void set_nc_drawing_defaults();

// The NC menu page (a page of link 89 under Additional Applications), before
// the page is shown: when `arriving` from another menu, the start-point and
// tool-axis definition (for no item yet); when a "Choose Point" selection of
// the definition comes back (NCSTATE.definition_pending), the definition
// resumed. Returns the machining item to take at once when the resumed
// definition ran for one and ended with an answer, else 0 (show the page).
std::int32_t enter_nc_menu_page(bool arriving);
// Once item `item` of the page is chosen, before its row's words are set
// (CMDSTA.sub_item is still the item): the definition again for the
// machining items 2-8, the resume flag of the tool definition cleared for
// item 11. False when the page is to be shown again instead (the definition
// ended with the done key).
[[nodiscard]] bool take_nc_menu_choice(std::int32_t item);
