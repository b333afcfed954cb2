// The NC path store's four work-file areas (the work file's scratch areas 1
// to 4): where each begins, how many words it holds, and runs of words
// written to and read from them through the block streams.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

enum NcArea : int {
  NC_CHAIN_AREA,  // point chains of the chain builders and the offsetting; edge chains; saved records
  NC_PAGE_AREA,  // the pages of the current cut; the chain saved during a block store; the edit buffers
  NC_SEGMENT_AREA,  // containment directory and chain boxes; the drill writer's saved cycle reals
  NC_SAVE_AREA,  // containment points; CONWRK from its word 3 saved while another link runs
  NC_AREA_COUNT
};

// First block of an area (CMDSTA.work_area_start) and its size in words.
std::int32_t nc_area_first_block(NcArea area);
std::int64_t nc_area_words(NcArea area);

// The CL-file edit's four buffers of 1,024 words (records, points, path
// integers, path reals) lie in the page area at these block offsets.
inline constexpr std::int32_t CL_EDIT_BUFFER_BLOCKS[4] = {75, 100, 125, 150};
inline constexpr std::int32_t CL_EDIT_BUFFER_WORDS = 1024;
// Whether the page area holds the last of them whole.
bool page_area_holds_edit_buffers();

// The words written over the area from block `block_offset` of it on (whole
// blocks; the rest of the last block is written as zeros); false, with
// nothing written, when they would run past the area's end.
[[nodiscard]] bool write_nc_area(NcArea area, std::span<const float> words, std::int32_t block_offset = 0);
// `n` words read from block `block_offset` of the area on, held to what the
// area holds.
std::vector<float> read_nc_area(NcArea area, std::int64_t n, std::int32_t block_offset = 0);
