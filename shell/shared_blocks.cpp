// Storage of the shared blocks of this folder.
#include "engine/store/saved_state.h"
#include "engine/window/block_evtrec.h"
#include "shell/block_palmod.h"
#include "shell/block_strbrg.h"

EvtrecBlock EVTREC{};
PalmodBlock PALMOD{};
StrbrgBlock STRBRG{};

// The palette words are SYSMOD's, so that the drawing keeps them.
std::int32_t (&PalmodBlock::colours_low)[8] = SYSMOD.palette_low;
std::int32_t (&PalmodBlock::colours_high)[8] = SYSMOD.palette_high;
