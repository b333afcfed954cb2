// Stand-in until the display pipeline's text services are built: entity texts
// are left as they are.
#include "engine/display/text_swaps.h"

void swap_entity_texts() {}
