// Storage of the shared blocks of this folder.
#include "engine/views/block_dynmod.h"
#include "engine/views/block_vzsta.h"
#include "engine/views/block_zoommd.h"

// 20 % steps, each done once, until the user keys in others.
DynmodBlock DYNMOD{0.2f, 1};
VzstaBlock VZSTA{};
ZoommdBlock ZOOMMD{};
