// Stand-in until the display-list replay is built: it draws nothing and only
// marks the caller's file as seen; the command's closing repaint shows the
// picture.
#include "engine/display/display_list_replay.h"

void replay_display_list(std::int32_t& valid) { valid = 1; }
