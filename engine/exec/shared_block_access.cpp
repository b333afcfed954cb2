// The block addresses the extension library asks for (GetADCOM, GetICNTL, ...).
#include "engine/exec/shared_block_access.h"

#include "engine/exec/block_ibcom.h"
#include "engine/exec/block_icntl.h"
#include "engine/store/block_adcom.h"
#include "engine/store/block_adcom1.h"
#include "engine/store/block_strids.h"

extern "C" {

// Exports pointers into live block storage under unmangled C names; callers own nothing, and a
// write takes effect at once.
std::uint32_t* GetADCOM() { return adcom_pages.header_page; }

std::int32_t* GetADCOM1() { return ADCOM1.words; }

std::int32_t* GetIBCOM() { return IBCOM.words; }

// Taken from a named member, so moving that member shifts every caller's indexing.
std::int32_t* GetICNTL() { return &ICNTL.separate_files; }

std::int32_t* GetSTRIDS() { return &STRIDS.drawing_stream; }
}
