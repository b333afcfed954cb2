// Stand-in until the system status block is built: nothing is shown.
#include "engine/exec/system_status.h"

void show_system_status(const std::int32_t (&)[2]) {}
