// The system status block the System Modals show on request.
#pragma once

#include <cstdint>

// show_system_status: shows the system status block with its lower-left
// corner at `position` (cursor pixels).
void show_system_status(const std::int32_t (&position)[2]);
