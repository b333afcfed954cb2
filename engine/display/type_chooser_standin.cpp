// Stand-in until the entity-type chooser of the display commands is built:
// every question is answered with the back key, so the by-type commands go
// back to their menus without changing anything.
#include "engine/display/type_chooser.h"

#include "engine/store/saved_state.h"

void choose_line_font() { CMDSTA.key_status = 0; }
