// Storage of the shared blocks of this folder.
#include "engine/construct/block_conwrk.h"
#include "engine/construct/block_conreal.h"

ConwrkBlock CONWRK{};
ConrealBlock CONREAL{};
