// Stand-in until the screen furniture redraw is built: it draws nothing.
#include "engine/display/display_commands.h"

void redraw_screen_furniture() {}
