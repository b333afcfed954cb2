// Storage of the shared blocks of this folder.
#include "shell/block_evtrec.h"
#include "shell/block_palmod.h"
#include "shell/block_strbrg.h"

EvtrecBlock EVTREC{};
PalmodBlock PALMOD{};
StrbrgBlock STRBRG{};
