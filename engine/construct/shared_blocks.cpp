// Storage of the shared blocks of this folder.
#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"

ConrealBlock CONREAL{};
ConwrkBlock CONWRK{};
