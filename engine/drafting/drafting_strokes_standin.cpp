// Stand-in until the drafting entities' device strokes are built: a
// centerline draws nothing.
#include "engine/display/stroke_routines.h"

void draw_drafting_entity_device(std::int32_t&, std::int32_t&) {}
