// Stand-in until the frame's menus are built: there is no list to add to.
#include "shell/recent_drawings.h"

void add_recent_drawing(std::string_view) {}
