// Stand-in until the menu-box panel and the screen furniture redraw are
// built: they draw nothing.
#include "engine/display/display_commands.h"

void gru19() {}
void redraw_screen_furniture() {}
