// Storage of the shared blocks of this folder.
#include "exchange/dxf/block_dxfcmd.h"
#include "exchange/dxf/block_dxfrd.h"
#include "exchange/dxf/block_dxfwr.h"

DxfcmdBlock DXFCMD{};
DxfrdBlock DXFRD{};
DxfwrBlock DXFWR{};
