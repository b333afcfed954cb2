// Offsetting a chain of 2-D points sideways, a service the NC tool-path code
// provides to the geometry routines.
#pragma once

#include <cstdint>

// Room a caller leaves after the chain's words for the closing and corner
// points the offset may add.
constexpr std::int32_t OFFSET_CHAIN_SPARE_WORDS = 16;

// The chain of nreals / 2 points (x, y pairs) offset in place by
// CMDSTA.offset_distance to the side CMDSTA.offset_side (0 left of the
// direction of travel, nonzero right), closed when CMDSTA.chain_mode is 1
// (its last point repeats its first), consecutive offset segments joined at
// their crossing (CMDSTA.corner_mode), points nearer than CMDSTA.path_tol to
// the last kept one dropped. nreals_out: the words of the result.
void offset_point_chain(std::int32_t nreals, std::int32_t& nreals_out, float* points);
