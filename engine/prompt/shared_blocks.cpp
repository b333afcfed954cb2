// Storage of the shared blocks of this folder.
#include "engine/prompt/block_macrun.h"
#include "engine/prompt/block_digsta.h"
#include "engine/prompt/block_macsta.h"

MacrunBlock MACRUN{};
DigstaBlock DIGSTA{};
MacstaBlock MACSTA{};
