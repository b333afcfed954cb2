// Storage of the shared blocks of this folder.
#include "engine/display/block_dspsta.h"
#include "engine/display/block_scrwin.h"
#include "engine/display/block_dspscr.h"
#include "engine/display/block_dspctl.h"
#include "engine/display/block_mboxes.h"

DspstaBlock DSPSTA{};
ScrwinBlock SCRWIN{};
DspscrBlock DSPSCR{};
DspctlBlock DSPCTL{};
MboxesBlock MBOXES{};
