// Storage of the shared blocks of this folder.
#include "engine/text/block_fntmod.h"
#include "engine/text/block_fontnm.h"
#include "engine/text/block_txtmod.h"

FntmodBlock FNTMOD{};
FontnmBlock FONTNM{};
TxtmodBlock TXTMOD{};
