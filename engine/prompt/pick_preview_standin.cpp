// Stand-in until the pick preview is built (it needs picking of the nearest
// entity and the screen marks): nothing is previewed.
#include "engine/prompt/pick_preview.h"

void preview_nearest_entity(std::int32_t) {}
