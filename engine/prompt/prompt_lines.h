// Prompt lines the window layer writes to.
#pragma once

#include <cstdint>

// Shows a prompt record (a 32-bit character count, then the characters) in
// prompt area 1 (question), 2 (message line) or 3 (hint line).
void ig01(std::int32_t area, char* record);
