// Storage of the shared blocks of this folder.
#include "nc/block_ncout.h"
#include "nc/block_ncstate.h"

NcoutBlock NCOUT{};
NcstateBlock NCSTATE{};
