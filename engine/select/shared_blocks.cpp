// Storage of the shared blocks of this folder.
#include "engine/select/block_selwrk.h"
#include "engine/select/block_shrwrk.h"

SelwrkBlock SELWRK{};
ShrwrkBlock SHRWRK{};
