// Stand-in until the pick preview is built (it needs picking of the nearest
// entity): nothing is previewed.
#include "engine/prompt/cursor_readout.h"

void preview_nearest_entity(std::int32_t) {}
