// Storage of the shared blocks of this folder.
#include "library/block_libmod.h"
#include "library/block_libwrk.h"

LibmodBlock LIBMOD{};
LibwrkBlock LIBWRK{};
