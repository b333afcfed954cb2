// Stand-in until the screen layer is built: there is nothing to erase.
#include "engine/display/graphics_area.h"

void gru8b(std::int32_t) {}
