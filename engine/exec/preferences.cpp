// Stand-in until the preference files are read: every setting keeps its default.
#include "engine/exec/preferences.h"

void process_preferences(std::int32_t) {}
