// Addresses of shared blocks for the extension library, which reads and writes
// the blocks in place. Each returns the address of the block's first word and
// the same address on every call.
#pragma once

#include <cstdint>

extern "C" {
std::uint32_t* GetADCOM();  // the resident header page, then the other page buffers
std::int32_t* GetADCOM1();  // page directory word 1
std::int32_t* GetIBCOM();  // indexed parameter word 1
std::int32_t* GetICNTL();  // control word 1 (ICNTL.separate_files)
std::int32_t* GetSTRIDS();  // stream word 1
}
