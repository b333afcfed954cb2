// Storage of the shared blocks of this folder.
#include "engine/views/block_viewst.h"
#include "engine/views/block_vzsta.h"
#include "engine/views/block_dynmod.h"
#include "engine/views/block_zoommd.h"

ViewstBlock VIEWST{};
VzstaBlock VZSTA{};
DynmodBlock DYNMOD{};
ZoommdBlock ZOOMMD{};
