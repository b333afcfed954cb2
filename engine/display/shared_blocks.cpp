// Storage of the shared blocks of this folder.
#include "engine/display/block_dspctl.h"
#include "engine/display/block_dspscr.h"
#include "engine/display/block_mboxes.h"
#include "engine/display/block_scrwin.h"
#include "engine/window/block_evtrec.h"

DspctlBlock DSPCTL{};
// No colour has been given to the screen pen at load.
DspscrBlock DSPSCR{{}, -1, 0, 0, 0};
MboxesBlock MBOXES{3, 1};  // three usable sets, the first on the panel
ScrwinBlock SCRWIN{};

std::int32_t& ScrwinBlock::wait_mode = EVTREC.position_request;
