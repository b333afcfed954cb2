// Storage of the shared blocks of this folder.
#include "exchange/dxf/block_dxfrd.h"
#include "exchange/dxf/block_dxfcmd.h"
#include "exchange/dxf/block_dxfwr.h"

DxfrdBlock DXFRD{};
DxfcmdBlock DXFCMD{};
DxfwrBlock DXFWR{};
