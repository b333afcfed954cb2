// Storage of the shared blocks of this folder.
#include "engine/views/block_dynmod.h"
#include "engine/views/block_vzsta.h"
#include "engine/views/block_zoommd.h"

DynmodBlock DYNMOD{};
VzstaBlock VZSTA{};
ZoommdBlock ZOOMMD{};
