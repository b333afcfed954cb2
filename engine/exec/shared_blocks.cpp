// Storage of the shared blocks of this folder.
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/block_autosv.h"
#include "engine/exec/block_vartab.h"
#include "engine/exec/block_prefs.h"

CmdstaBlock CMDSTA{};
IcntlBlock ICNTL{};
IbcomBlock IBCOM{};
AutosvBlock AUTOSV{};
VartabBlock VARTAB{};
PrefsBlock PREFS{};
