// Storage of the shared blocks of this folder.
#include "engine/exec/block_autosv.h"
#include "engine/exec/block_bitmsk.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/block_prefs.h"
#include "engine/exec/block_vartab.h"
#include "engine/exec/preferences_file.h"

// Defines the storage behind the blocks. Empty braces zero the members that have no initializer of
// their own.
AutosvBlock AUTOSV{};
IbcomBlock IBCOM{};
IcntlBlock ICNTL{};
// Filled by a call: unless that is evaluated at compile time, another source file's static
// initializer could run before it.
PrefsBlock PREFS = initial_preference_slots();
VartabBlock VARTAB{};
// Masks are found by position, so inserting or reordering one shifts the later ones.
BitmskBlock BITMSK{{
    0x000000ffu, 0x0000ff00u, 0x00ff0000u, 0xff000000u, 0xffc00000u, 0xfff3ffffu, 0x000f0000u, 0xffffffffu, 0xfffc7fffu,
    0xfffffffeu, 0xfffffcffu, 0xfffffdffu, 0xffffff8fu, 0xffffffbfu, 0x00460000u, 0x00000100u, 0xff0f0000u, 0xff0d0000u,
    0xfffdffffu, 0x00020000u, 0x00030000u, 0xffffcfffu, 0xfffeffffu, 0x0000ffffu, 0x3fffffffu, 0x000fffffu, 0x00ffffffu,
    0xffff0000u, 0xffffff00u, 0x000c0000u, 0x15fe051au, 0xfffffffcu, 0xffffff7fu, 0xff7ffd00u, 0xfbfffd00u,
}};
