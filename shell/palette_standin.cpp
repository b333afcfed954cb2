// Stand-in until the palette modal word is built: nothing blocks the palette
// exchange after a drawing is read.
#include "engine/window/palette.h"

std::int32_t palette_exchange_blocked() { return 0; }
