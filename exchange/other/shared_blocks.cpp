// Storage of the shared blocks of this folder.
#include "exchange/other/block_cgmout.h"
#include "exchange/other/block_cgmsta.h"

CgmoutBlock CGMOUT{};
CgmstaBlock CGMSTA{-1, 0, 0, 0, 0, 0, 0, 0};  // no metafile open
