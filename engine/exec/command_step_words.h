// The count words that the command step files read, made safe to index with.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/construct/block_conwrk.h"

namespace command_step_words {

// The construction count word: the count word of CONWRK.pick_list.
inline std::int32_t& construction_count() { return CONWRK.pick_list[0]; }

// A count word from the shared blocks, made safe to index with.
inline std::int32_t bounded(std::int32_t n, std::int32_t most) { return std::clamp(n, 0, most); }

}  // namespace command_step_words
