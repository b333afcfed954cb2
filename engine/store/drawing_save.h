// Drawing save and the recovery save of an abnormal end.
#pragma once

#include <cstdint>

// Saves the recovery drawing for exit codes -3 and -4; nothing otherwise.
void recovery_save(std::int32_t exit_code);
