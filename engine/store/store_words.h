// Words of other blocks that the store reads, by the store's own numbering.
#pragma once

#include <cstdint>

// CMDSTA.work_area_start k (1-4): the first block of work area k.
std::int32_t& work_area_start(int k);
