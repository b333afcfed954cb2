// Stand-in until the drawing pack is built: records its call and goes back
// to the operations menu.
#include "engine/store/drawing_pack.h"

#include "engine/exec/command_entries.h"

void pack_and_reload_drawing(std::int32_t&) { unbuilt_worker("pack_and_reload_drawing"); }
