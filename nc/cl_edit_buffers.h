// The CL-file edit's four work buffers, which together form the new path
// while a path is replayed, and their save place in the page area while
// another link runs: the record buffer (the integer data of the record
// block being built: word 1 its point form, 2 its point count, 3 its
// continuation flag, 4 its integer count less 3, records from word 5), the
// point buffer (the block's reals; real 1 is the level of x,y points), the
// new path's integer words and its reals (the post-processor parameters
// from real 8 on). Their next free words are NCSTATE.edit_next_word,
// NCSTATE.edit_next_point and NCSTATE.edit_next_param.
#pragma once

#include <array>
#include <cstdint>

#include "nc/nc_work_areas.h"

struct ClEditBuffers {
  std::array<std::int32_t, CL_EDIT_BUFFER_WORDS> records{};  // word k (from 1) is records[k - 1]
  std::array<float, CL_EDIT_BUFFER_WORDS> points{};
  std::array<std::int32_t, CL_EDIT_BUFFER_WORDS> path_ints{};
  std::array<float, CL_EDIT_BUFFER_WORDS> path_reals{};
};

// The buffers written to the page area at CL_EDIT_BUFFER_BLOCKS; false,
// with nothing written, when the area cannot hold them.
[[nodiscard]] bool save_cl_edit_buffers(const ClEditBuffers& buffers);
// The buffers as last saved (zeros where the area holds none).
ClEditBuffers restore_cl_edit_buffers();
