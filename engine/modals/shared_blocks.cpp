// Storage of the shared blocks of this folder.
#include "engine/modals/block_sysmod.h"
#include "engine/modals/block_attmod.h"

SysmodBlock SYSMOD{};
AttmodBlock ATTMOD{};
