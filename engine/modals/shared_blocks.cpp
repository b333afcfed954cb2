// ATTMOD and SYSMOD are members of the saved-state image, whose storage is
// defined with the entity store (engine/store/shared_blocks.cpp).
#include "engine/modals/block_attmod.h"
#include "engine/modals/block_sysmod.h"
