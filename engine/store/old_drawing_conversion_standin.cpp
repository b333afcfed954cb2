// Stand-in until the conversion of older drawings is built: it always fails.
#include "engine/store/old_drawing_conversion.h"

void convert_old_drawing(std::int32_t& status) { status = 1; }

bool old_drawing_conversion_available() { return false; }
