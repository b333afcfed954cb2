// Stand-in until the menu-box panel is built: it draws nothing.
#include "engine/display/display_commands.h"

void gru19() {}
