// Storage of the shared blocks of this folder.
#include "engine/text/block_fntmod.h"
#include "engine/text/block_fontnm.h"
#include "engine/text/block_txtmod.h"

FntmodBlock FNTMOD{36, 4};  // arc factor 36, spline factor 4 at program start
FontnmBlock FONTNM{};
TxtmodBlock TXTMOD{};
