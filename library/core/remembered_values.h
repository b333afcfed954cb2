// The values the part definitions' forms remember between parts
// (DELCOM.remembered), one a quantity.
#pragma once

#include "library/block_delcom.h"

// The remembered value of quantity `s`, to read or to set.
inline float& remembered(RememberedSlot s) { return DELCOM.remembered[s - 1]; }
