// Storage of the shared blocks of this folder.
#include "shell/block_evtrec.h"
#include "shell/block_strbrg.h"
#include "shell/block_palmod.h"

EvtrecBlock EVTREC{};
StrbrgBlock STRBRG{};
PalmodBlock PALMOD{};
