// Storage of the shared blocks of this folder.
#include "engine/store/block_adcom.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/block_adcom1.h"
#include "engine/store/block_strids.h"

AdcomBlock ADCOM{};
EnthdrBlock ENTHDR{};
Adcom1Block ADCOM1{};
StridsBlock STRIDS{};
