// Storage of the shared blocks of this folder.
#include "engine/prompt/block_digsta.h"
#include "engine/prompt/block_macrun.h"
#include "engine/prompt/block_macsta.h"

DigstaBlock DIGSTA{};
MacrunBlock MACRUN{};
MacstaBlock MACSTA{};
