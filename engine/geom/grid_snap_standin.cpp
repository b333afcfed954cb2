// Stand-in until view mapping is built: there is no cursor to move yet.
#include "engine/geom/grid_snap.h"

void snap_cursor_to_grid() {}
