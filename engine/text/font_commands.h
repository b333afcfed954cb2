// Font commands that the command entries call.
#pragma once

#include <cstdint>

// The font command of link 180.
void font_link_180_worker();
