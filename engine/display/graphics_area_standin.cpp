// Stand-in until the screen layer draws: there is nothing to erase.
#include "engine/display/graphics_area.h"

void gru8b(std::int32_t) {}
