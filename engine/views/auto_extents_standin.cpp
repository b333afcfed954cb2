// Stand-in until the automatic extents pass is built: the views keep the
// window they have.
#include "engine/views/auto_extents.h"

void vz05() {}
