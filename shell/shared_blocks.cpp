// Storage of the shared blocks of this folder.
#include "engine/window/block_evtrec.h"
#include "shell/block_palmod.h"
#include "shell/block_strbrg.h"

EvtrecBlock EVTREC{};
PalmodBlock PALMOD{};
StrbrgBlock STRBRG{};
