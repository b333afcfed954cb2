// Storage of the shared blocks of this folder.
#include "nc/block_ncout.h"
#include "nc/block_ncpath.h"
#include "nc/block_ncstate.h"

NcoutBlock NCOUT{};
NcpathBlock NCPATH{};
NcstateBlock NCSTATE{};
