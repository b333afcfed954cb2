// Font commands that the command entries call.
#pragma once

#include <cstdint>

// The font command of link 179.
void font_link_179_worker();
// The font command of link 180.
void font_link_180_worker();
