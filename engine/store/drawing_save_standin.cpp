// Stand-in until drawings can be saved: nothing to recover yet.
#include "engine/store/drawing_save.h"

void recovery_save(std::int32_t) {}
