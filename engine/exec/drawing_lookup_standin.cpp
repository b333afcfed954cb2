// Stand-in until the lookup by recorded name is built: nothing is found.
#include "engine/exec/drawing_lookup.h"

void list_drawing_files(std::span<char, 41>, std::int32_t& status) { status = 1; }
