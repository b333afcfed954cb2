// Storage of the shared blocks of this folder.
#include "engine/store/saved_state.h"
#include "exchange/dxf/block_dxfcmd.h"
#include "exchange/dxf/block_dxfrd.h"
#include "exchange/dxf/block_dxfwr.h"

DxfcmdBlock DXFCMD{};
DxfrdBlock DXFRD{};
DxfwrBlock DXFWR{};

// The arc work record shares the curve evaluators' words.
const std::span<float, 6> DxfwrBlock::arc{&CMDSTA.evaluation[0], 6};
