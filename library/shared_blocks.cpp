// Storage of the shared blocks of this folder.
#include "library/block_libwrk.h"
#include "library/block_libmod.h"

LibwrkBlock LIBWRK{};
LibmodBlock LIBMOD{};
