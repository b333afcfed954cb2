// Storage of the shared blocks of this folder.
#include "nc/block_ncstate.h"
#include "nc/block_ncout.h"

NcstateBlock NCSTATE{};
NcoutBlock NCOUT{};
