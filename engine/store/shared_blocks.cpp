// Storage of the shared blocks of this folder.
#include "engine/store/block_adcom1.h"
#include "engine/store/block_strids.h"
#include "engine/store/saved_state.h"

Adcom1Block ADCOM1{};
StridsBlock STRIDS{};
SavedState saved_state{};
AdcomPages adcom_pages{};
