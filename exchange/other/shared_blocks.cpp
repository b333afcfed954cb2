// Storage of the shared blocks of this folder.
#include "exchange/other/block_cgmsta.h"
#include "exchange/other/block_cgmout.h"

CgmstaBlock CGMSTA{};
CgmoutBlock CGMOUT{};
